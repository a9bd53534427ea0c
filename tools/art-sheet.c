// Checks the game's pictures and draws contact sheets of them.
//
//   art-sheet IMAGES_DIR RSVG_DIR OUT_DIR
//
// Every IMAGES_DIR/name.svg is rasterised with SDL_image (the renderer the game uses) at its
// nominal size and compared with RSVG_DIR/name.png, the same file drawn by rsvg-convert. The
// program fails when a picture uses a feature the game's renderer lacks, has no explicit
// width, height and matching viewBox, draws nothing, or looks different in the two renderers.
// It writes OUT_DIR/art-sheet.png (every picture, SDL_image left, rsvg right, on a checker
// board) and OUT_DIR/art-board.png (a mock level at 1024x768: pieces resting in the tray, then
// the same loop closed and lit), so that the art can be judged where it is used.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dirent.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// NAME_LEN counts the closing zero, so a name has at most 63 characters. Loading stops once
// MAX_IMAGES names are taken.
enum { MAX_IMAGES = 128, NAME_LEN = 64 };

static const float ART_PX_PER_UNIT = 128.0f;
static const float SCREEN_PX_PER_UNIT = 76.8f;  // 768 px / 10 world units (orthographic size 5)

typedef struct {
    char name[NAME_LEN];
    int width, height;  // nominal size in art pixels
    // Both surfaces are RGBA32 and belong to the table. Either stays null when the file was
    // rejected before drawing or its renderer failed, so users must check before they draw.
    SDL_Surface* nano;
    SDL_Surface* rsvg;
} Picture;

static Picture pictures[MAX_IMAGES];
static int pictureCount;
// Problems are counted rather than ending the run, so one run reports the faults of many pictures.
// The final count decides the exit status.
static int failures;

static void fail(const char* name, const char* what) {
    fprintf(stderr, "art: %s: %s\n", name, what);
    ++failures;
}

// Returns the whole file with a zero added at the end, which the string searches below depend on.
// The caller frees it; null means that the file could not be opened.
static char* readFile(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file)
        return NULL;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* text = malloc((size_t)size + 1);
    size_t got = fread(text, 1, (size_t)size, file);
    text[got] = '\0';
    fclose(file);
    return text;
}

// Features the game's renderer ignores or draws wrongly; art must not depend on them.
static void checkFeatures(const char* name, const char* text) {
    // These are plain substrings, searched in the whole text and not only in tags. A forbidden
    // word inside a comment is reported too, and "<text" also catches "<textPath". Each entry is
    // reported at most once per picture.
    static const char* forbidden[] = {
        "<text",     "<filter",          "filter=", "<mask", "mask=",  "<clipPath",
        "clip-path", "<style",           "class=",  "<use",  "<image", "<pattern",
        "<symbol",   "stroke-dasharray", "rgba(",   "hsl("};
    for (size_t i = 0; i < sizeof forbidden / sizeof forbidden[0]; ++i) {
        if (strstr(text, forbidden[i])) {
            char message[128];
            snprintf(message, sizeof message, "uses %s, which the game cannot draw", forbidden[i]);
            fail(name, message);
        }
    }
    // The XML reader of the game's renderer ends a comment at the first '>'.
    for (const char* comment = strstr(text, "<!--"); comment;
         comment = strstr(comment + 4, "<!--")) {
        const char* close = strstr(comment, "-->");
        const char* first = strchr(comment, '>');
        // The '>' of the closing "-->" stands two characters after its start. In "<!-- a -->"
        // close is at 7 and first at 9, which passes; in "<!-- a>b -->" close is at 9 but first at
        // 6, so the comment is reported.
        if (close && first != close + 2)
            fail(name, "a comment holds '>'");
    }
}

// The key carries its leading space and opening quote, as in ' width="', so that "stroke-width"
// does not match. The result is 0 when the key is absent, the closing quote is missing or the
// value does not fit.
static int readAttribute(const char* root, const char* key, char* value, size_t size) {
    const char* at = strstr(root, key);
    if (!at)
        return 0;
    at += strlen(key);
    const char* end = strchr(at, '"');
    // A value exactly as long as the buffer is refused as well, because the closing zero needs a
    // byte.
    if (!end || (size_t)(end - at) >= size)
        return 0;
    memcpy(value, at, (size_t)(end - at));
    value[end - at] = '\0';
    return 1;
}

// The root must state width and height in pixels and a viewBox "0 0 width height", so that
// every renderer maps one art pixel to one unit of the file.
static int readSize(const char* name, const char* text, int* width, int* height) {
    // Skips an XML declaration or comments that stand before the root element.
    const char* root = strstr(text, "<svg");
    char w[32], h[32], box[64];
    if (!root || !readAttribute(root, " width=\"", w, sizeof w) ||
        !readAttribute(root, " height=\"", h, sizeof h) ||
        !readAttribute(root, " viewBox=\"", box, sizeof box)) {
        fail(name, "the root needs width, height and viewBox");
        return 0;
    }
    *width = atoi(w);
    *height = atoi(h);
    // Text that is no number gives 0 from atoi and falls to the test for positive sizes. A width
    // and height of 192 pass with "0 0 192 192" and fail with "0 0 96 96" or with an origin other
    // than 0 0.
    int x, y, bw, bh;
    if (sscanf(box, "%d %d %d %d", &x, &y, &bw, &bh) != 4 || x != 0 || y != 0 || bw != *width ||
        bh != *height || *width <= 0 || *height <= 0) {
        fail(name, "viewBox must be \"0 0 width height\"");
        return 0;
    }
    return 1;
}

// Draws the SVG at the given pixel size and returns a surface that the caller must free, or null
// when the file cannot be opened, drawn or converted.
static SDL_Surface* rasterise(const char* path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file)
        return NULL;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(file, width, height);
    // The sized SVG loader leaves the stream open, so it is closed here, before the result is
    // checked, on success and failure alike.
    SDL_RWclose(file);
    if (!raw)
        return NULL;
    // RGBA32 means the bytes R, G, B, A in this order in memory on every platform. The pixel loops
    // below read alpha at byte 3 and rely on it.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return surface;
}

// Brings the reference picture into the same byte layout as rasterise does, so that the two can be
// compared byte by byte. The caller owns the result.
static SDL_Surface* loadPng(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw)
        return NULL;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return surface;
}

// Counts pixels with an alpha above 16 of 255, so a barely visible haze still counts as nothing
// drawn.
static int coveredPixels(const SDL_Surface* surface) {
    int covered = 0;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found through pitch, since a surface may pad its rows beyond w * 4 bytes.
        const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            covered += row[x * 4 + 3] > 16;
    }
    return covered;
}

// Share of pixels whose premultiplied colour differs clearly between the two renderers.
// Edges are anti-aliased differently, so a small share is normal.
static double differingShare(const SDL_Surface* a, const SDL_Surface* b) {
    // Different sizes count as wholly different. This also keeps the loops, which run over the
    // size of a, inside the pixels of b.
    if (a->w != b->w || a->h != b->h)
        return 1.0;
    long differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const Uint8* ra = (const Uint8*)a->pixels + y * a->pitch;
        const Uint8* rb = (const Uint8*)b->pixels + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            const Uint8* pa = ra + x * 4;
            const Uint8* pb = rb + x * 4;
            int worst = abs(pa[3] - pb[3]);
            for (int c = 0; c < 3; ++c) {
                // Weighting by alpha keeps the hidden colour of nearly clear pixels out of the
                // result: pure red and pure blue, both at alpha 10, differ by 10 here instead of
                // 255. The alpha difference itself is the starting value of worst.
                int diff = abs(pa[c] * pa[3] / 255 - pb[c] * pb[3] / 255);
                if (diff > worst)
                    worst = diff;
            }
            // A pixel counts once, when its worst channel is more than 64 of 255 apart.
            differing += worst > 64;
        }
    }
    return (double)differing / ((double)a->w * a->h);
}

// dir/name.ext into path; a path that does not fit is a fault of the caller's folders.
static const char* joinPath(char* path, size_t size, const char* dir, const char* name,
                            const char* ext) {
    // snprintf returns the length it needed without the closing zero, so a result equal to size
    // already means a cut path.
    if (snprintf(path, size, "%s/%s%s", dir, name, ext) >= (int)size) {
        fprintf(stderr, "art: path too long: %s/%s%s\n", dir, name, ext);
        exit(1);
    }
    return path;
}

// readdir gives names in no fixed order; sorting makes the report and the sheet come out in the
// same order each time.
static int byName(const void* a, const void* b) {
    return strcmp(((const Picture*)a)->name, ((const Picture*)b)->name);
}

// Works in two passes: names are gathered and sorted first, then each picture is checked, drawn
// and compared. Sorting moves the entries, so it has to come before pointers to them are kept. A
// picture that fails stays in the table and still gets its cell on the sheet.
static void loadPictures(const char* imagesDir, const char* rsvgDir) {
    DIR* dir = opendir(imagesDir);
    if (!dir) {
        fprintf(stderr, "art: cannot open %s\n", imagesDir);
        exit(1);
    }
    for (struct dirent* entry; (entry = readdir(dir)) && pictureCount < MAX_IMAGES;) {
        size_t length = strlen(entry->d_name);
        // The shortest accepted name is like "a.svg", five characters with one before the ending.
        // The length test comes first, so that stepping back four characters stays inside the
        // name. Other entries are passed over without a message.
        if (length < 5 || length - 4 >= NAME_LEN || strcmp(entry->d_name + length - 4, ".svg"))
            continue;
        Picture* picture = &pictures[pictureCount++];
        memcpy(picture->name, entry->d_name, length - 4);
        picture->name[length - 4] = '\0';
    }
    closedir(dir);
    qsort(pictures, (size_t)pictureCount, sizeof pictures[0], byName);

    double slowest = 0;
    const char* slowestName = "";
    for (int i = 0; i < pictureCount; ++i) {
        Picture* picture = &pictures[i];
        char path[1024];
        joinPath(path, sizeof path, imagesDir, picture->name, ".svg");
        char* text = readFile(path);
        if (!text) {
            fail(picture->name, "cannot be read");
            continue;
        }
        checkFeatures(picture->name, text);
        int sized = readSize(picture->name, text, &picture->width, &picture->height);
        // The text is released before the size result is looked at, so the early continue does not
        // leak it.
        free(text);
        if (!sized)
            continue;

        // The time covers opening, parsing and drawing the SVG and the conversion to RGBA32, but
        // not the loading of the reference PNG.
        Uint64 start = SDL_GetPerformanceCounter();
        picture->nano = rasterise(path, picture->width, picture->height);
        double ms = 1000.0 * (double)(SDL_GetPerformanceCounter() - start) /
                    (double)SDL_GetPerformanceFrequency();
        if (ms > slowest) {
            slowest = ms;
            slowestName = picture->name;
        }
        joinPath(path, sizeof path, rsvgDir, picture->name, ".png");
        // The reference is loaded before either result is tested, so when SDL_image fails the
        // sheet can still show the rsvg side.
        picture->rsvg = loadPng(path);
        if (!picture->nano) {
            fail(picture->name, "SDL_image cannot draw it");
            continue;
        }
        if (!picture->rsvg) {
            fail(picture->name, "rsvg-convert cannot draw it");
            continue;
        }
        // Needed beside the comparison: two empty pictures of equal size differ by 0 and would
        // pass it.
        if (coveredPixels(picture->nano) == 0)
            fail(picture->name, "draws nothing");
        double share = differingShare(picture->nano, picture->rsvg);
        printf("%-24s %4d x %-4d  %5.2f x %-5.2f units  %6.2f ms  %5.1f%% differs\n", picture->name,
               picture->width, picture->height, picture->width / ART_PX_PER_UNIT,
               picture->height / ART_PX_PER_UNIT, ms, 100.0 * share);
        // In a picture of 100 x 100 pixels, 200 differing ones are exactly 2 percent and pass; 201
        // fail.
        if (share > 0.02)
            fail(picture->name, "SDL_image and rsvg-convert draw it differently");
    }
    printf("%d pictures, slowest %s at %.2f ms\n", pictureCount, slowestName, slowest);
}

// Returns a pointer into the table, not to be freed, or null when no picture has this name.
static const Picture* findPicture(const char* name) {
    for (int i = 0; i < pictureCount; ++i) {
        if (!strcmp(pictures[i].name, name))
            return &pictures[i];
    }
    return NULL;
}

// A lit picture "name_on" goes with its plain "name" and has the same size, so that a piece
// can swap them in place.
static void checkPairs(void) {
    // The check runs from lit to plain only: a plain picture without a lit one is no problem.
    for (int i = 0; i < pictureCount; ++i) {
        const Picture* lit = &pictures[i];
        size_t length = strlen(lit->name);
        // At least one character must stand before "_on". The length test also keeps length - 3
        // from wrapping round, as size_t has no negative values.
        if (length < 4 || strcmp(lit->name + length - 3, "_on"))
            continue;
        char plainName[NAME_LEN];
        memcpy(plainName, lit->name, length - 3);
        plainName[length - 3] = '\0';
        const Picture* plain = findPicture(plainName);
        if (!plain) {
            fail(lit->name, "has no plain picture of the same name without _on");
        } else if (plain->width != lit->width || plain->height != lit->height) {
            fail(lit->name, "differs in size from its plain picture");
        }
    }
}

// Fills the area with light and dark grey squares, so that clear parts of a picture can be told
// from white ones.
static void checker(SDL_Surface* target, SDL_Rect area) {
    const int cell = 16;
    for (int y = 0; y < area.h; y += cell) {
        for (int x = 0; x < area.w; x += cell) {
            // Squares at the right and bottom edges are cut to fit: a side of 150 takes nine
            // squares of 16 and a last one of 6.
            SDL_Rect square = {area.x + x, area.y + y, SDL_min(cell, area.w - x),
                               SDL_min(cell, area.h - y)};
            int light = ((x / cell) + (y / cell)) % 2;
            SDL_FillRect(target, &square,
                         SDL_MapRGB(target->format, light ? 236 : 208, light ? 236 : 208,
                                    light ? 236 : 208));
        }
    }
}

static void blitFitted(SDL_Surface* source, SDL_Surface* target, SDL_Rect box) {
    if (!source)
        return;
    // The smaller ratio makes both sides fit and keeps the proportions. A 384 x 192 picture in a
    // 150 x 150 box gets the scale 0.390625, so it becomes 150 x 75 and sits 37 pixels down. Small
    // pictures are enlarged to fill the box.
    double scale = SDL_min((double)box.w / source->w, (double)box.h / source->h);
    SDL_Rect place = {0, 0, (int)(source->w * scale), (int)(source->h * scale)};
    place.x = box.x + (box.w - place.w) / 2;
    place.y = box.y + (box.h - place.h) / 2;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(source, NULL, target, &place);
}

// Writes one line of text with its top left corner at x, y. When the text cannot be rendered the
// label is left out and the sheet goes on.
static void label(SDL_Surface* target, TTF_Font* font, const char* text, int x, int y) {
    SDL_Color ink = {43, 45, 66, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, ink);
    if (!rendered)
        return;
    SDL_Rect place = {x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, NULL, target, &place);
    SDL_FreeSurface(rendered);
}

static void writeSheet(const char* outDir, TTF_Font* font) {
    const int box = 150, pad = 10, labelHeight = 40, columns = 6;
    // A cell holds two boxes with three gaps across, 2 * 150 + 3 * 10 = 330 pixels, and is 150 +
    // 40 + 10 = 200 high. Six columns make the sheet 1980 wide.
    const int cellW = 2 * box + 3 * pad, cellH = box + labelHeight + pad;
    // Rounds up, so a part-filled last row gets its space: 13 pictures give (13 + 5) / 6 = 3 rows.
    int rows = (pictureCount + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellW, rows * cellH, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, NULL, SDL_MapRGB(sheet->format, 255, 255, 255));
    for (int i = 0; i < pictureCount; ++i) {
        const Picture* picture = &pictures[i];
        int x = (i % columns) * cellW, y = (i / columns) * cellH;
        SDL_Rect left = {x + pad, y + pad, box, box};
        SDL_Rect right = {x + 2 * pad + box, y + pad, box, box};
        checker(sheet, left);
        checker(sheet, right);
        // A surface that is null draws nothing, so a renderer's failure shows as an empty checker
        // box.
        blitFitted(picture->nano, sheet, left);
        blitFitted(picture->rsvg, sheet, right);
        char text[NAME_LEN + 32];
        // The size is given in world units, the measure in which the pieces are placed, not in
        // pixels.
        snprintf(text, sizeof text, "%.*s  %.3g x %.3g", NAME_LEN, picture->name,
                 picture->width / ART_PX_PER_UNIT, picture->height / ART_PX_PER_UNIT);
        label(sheet, font, text, x + pad, y + pad + box + 4);
    }
    char path[1024];
    joinPath(path, sizeof path, outDir, "art-sheet", ".png");
    IMG_SavePNG(sheet, path);
    SDL_FreeSurface(sheet);
    printf("wrote %s\n", path);
}

// One picture of the mock level: centre in world units, angle counter-clockwise in degrees.
typedef struct {
    // The picture's name without folder or ending, as it stands in the table.
    const char* image;
    // A scale of 1 is the nominal size, and alpha runs from 0 for clear to 1 for full.
    float x, y, angle, scale, alpha;
} Placed;

// Draws one item on the board whose left edge is at originX. A missing picture adds to the
// failures and is skipped, so the rest of the board still appears.
static void drawPlaced(SDL_Renderer* renderer, const char* imagesDir, Placed item, float originX) {
    const Picture* picture = findPicture(item.image);
    if (!picture) {
        fprintf(stderr, "art: the mock board uses %s, which is missing\n", item.image);
        ++failures;
        return;
    }
    // The size on the screen is worked out first and the SVG drawn afresh for it, so no enlarged
    // or shrunken bitmap blurs the result. A picture 192 wide at scale 0.5 takes 57.6 pixels and
    // is rasterised at 58.
    float w = picture->width / ART_PX_PER_UNIT * item.scale * SCREEN_PX_PER_UNIT;
    float h = picture->height / ART_PX_PER_UNIT * item.scale * SCREEN_PX_PER_UNIT;
    char path[1024];
    joinPath(path, sizeof path, imagesDir, item.image, ".svg");
    SDL_Surface* surface = rasterise(path, (int)ceilf(w), (int)ceilf(h));
    if (!surface)
        return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // This multiplies the picture's own alpha. A hint at 0.3 gives 76 of 255.
    SDL_SetTextureAlphaMod(texture, (Uint8)(item.alpha * 255));
    // World (0, 0) is the middle of the board at (512, 384), and y grows upwards there but
    // downwards on the screen. The tray at (4.75, -0.3) gets its centre at (876.8, 407.04) on the
    // left board; half the size is taken off because the rectangle starts at its corner.
    SDL_FRect place = {originX + 512 + item.x * SCREEN_PX_PER_UNIT - w / 2,
                       384 - item.y * SCREEN_PX_PER_UNIT - h / 2, w, h};
    // SDL turns clockwise for positive angles, so the sign is changed. The null point makes it
    // turn about the middle of the rectangle.
    SDL_RenderCopyExF(renderer, texture, NULL, &place, -item.angle, NULL, SDL_FLIP_NONE);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

// The first level's loop on a 4 x 3 grid of 1.5-unit cells: corners, a bulb on top, straight
// wires at the sides and the battery (two cells) at the bottom.
#define CELL_X(c) (-1.9f + ((c)-1.5f) * 1.5f)
// Rows count downwards: 0, 1 and 2 lie at y 1.2, -0.3 and -1.8. Columns 0 to 3 lie at x -4.15,
// -2.65, -1.15 and 0.35.
#define CELL_Y(r) (-0.3f + (1 - (r)) * 1.5f)

// In this and the following lists the order is the order of painting: later items cover earlier
// ones, so the background must stay first.
static const Placed boardFrame[] = {
    {"background", 0, 0, 0, 1, 1},
    {"board", -1.9f, -0.3f, 0, 1, 1},
    {"tray", 4.75f, -0.3f, 0, 1, 1},
    {"rotate_button", -5.5f, 4.1f, 0, 1, 1},
};

// The wide slot spans columns 1 and 2 of the bottom row, so its centre is halfway between them:
// (-2.65 - 1.15) / 2 = -1.9.
static const Placed loopSlots[] = {
    {"slot", CELL_X(0), CELL_Y(0), 0, 1, 1}, {"slot", CELL_X(1), CELL_Y(0), 0, 1, 1},
    {"slot", CELL_X(2), CELL_Y(0), 0, 1, 1}, {"slot", CELL_X(3), CELL_Y(0), 0, 1, 1},
    {"slot", CELL_X(0), CELL_Y(1), 0, 1, 1}, {"slot", CELL_X(3), CELL_Y(1), 0, 1, 1},
    {"slot", CELL_X(0), CELL_Y(2), 0, 1, 1}, {"slot_wide", -1.9f, CELL_Y(2), 0, 1, 1},
    {"slot", CELL_X(3), CELL_Y(2), 0, 1, 1},
};

// A slot may show the piece it waits for, faintly, so that a child sees what goes where.
static const Placed slotHints[] = {
    {"wire_corner", CELL_X(0), CELL_Y(0), 90, 1, 0.3f},
    {"wire_straight", CELL_X(1), CELL_Y(0), 0, 1, 0.3f},
    {"bulb", CELL_X(2), CELL_Y(0), 0, 1, 0.3f},
    {"wire_corner", CELL_X(3), CELL_Y(0), 0, 1, 0.3f},
    {"wire_straight", CELL_X(0), CELL_Y(1), 90, 1, 0.3f},
    {"wire_straight", CELL_X(3), CELL_Y(1), 90, 1, 0.3f},
    {"wire_corner", CELL_X(0), CELL_Y(2), 180, 1, 0.3f},
    {"battery", -1.9f, CELL_Y(2), 0, 1, 0.3f},
    {"wire_corner", CELL_X(3), CELL_Y(2), -90, 1, 0.3f},
};

// Tray pieces are drawn at half size, so offsets between parts of one piece are halved too. The
// lever sits 0.171875 left of its base here and 0.34375 in the closed loop, where the switch has
// full size.
static const Placed restingPieces[] = {
    {"slot_marker", CELL_X(2), CELL_Y(0), 0, 1, 1},
    {"battery", 4.75f, 2.6f, 0, 0.5f, 1},
    {"bulb", 4.1f, 1.4f, 0, 0.5f, 1},
    {"led", 5.4f, 1.4f, 0, 0.5f, 1},
    {"resistor", 4.1f, 0.4f, 0, 0.5f, 1},
    {"buzzer", 5.4f, 0.4f, 0, 0.5f, 1},
    {"sound_waves", 5.95f, 0.55f, 0, 0.5f, 1},
    {"switch_base", 4.1f, -0.6f, 0, 0.5f, 1},
    {"switch_lever", 4.1f - 0.171875f, -0.6f, 100, 0.5f, 1},
    {"wire_t", 5.4f, -0.6f, 0, 0.5f, 1},
    {"wire_straight", 4.1f, -1.6f, 0, 0.5f, 1},
    {"wire_straight", 5.4f, -1.6f, 90, 0.5f, 1},
    {"wire_corner", 4.1f, -2.6f, 0, 0.5f, 1},
    {"wire_corner", 5.4f, -2.6f, 90, 0.5f, 1},
    {"heart", 4.1f, -3.5f, 0, 0.5f, 1},
    {"electron", 5.4f, -3.5f, 0, 1, 1},
    {"voltage_arrow", 5.9f, -3.5f, 0, 0.5f, 1},
    {"slider_track", -1.9f, -4.45f, 0, 1, 1},
    {"slider_knob", -0.4f, -4.45f, 0, 1, 1},
};

// Each glow stands before its lamp or LED so that it shines from behind. The glow scales start at
// 0.5 and grow by a share of another 0.5: the full share gives 1, a third gives about 0.67.
static const Placed closedLoop[] = {
    {"wire_corner_on", CELL_X(0), CELL_Y(0), 90, 1, 1},
    {"wire_straight_on", CELL_X(1), CELL_Y(0), 0, 1, 1},
    {"lamp_glow", CELL_X(2), CELL_Y(0) + 0.1875f, 0, 0.5f + 0.5f * 1.0f, 1},
    {"bulb_on", CELL_X(2), CELL_Y(0), 0, 1, 1},
    {"wire_corner_on", CELL_X(3), CELL_Y(0), 0, 1, 1},
    {"wire_straight_on", CELL_X(0), CELL_Y(1), 90, 1, 1},
    {"wire_straight_on", CELL_X(3), CELL_Y(1), 90, 1, 1},
    {"wire_corner_on", CELL_X(0), CELL_Y(2), 180, 1, 1},
    {"battery_on", -1.9f, CELL_Y(2), 0, 1, 1},
    {"wire_corner_on", CELL_X(3), CELL_Y(2), -90, 1, 1},
    {"electron", CELL_X(1) - 0.3f, CELL_Y(0), 0, 1, 1},
    {"electron", CELL_X(1) + 0.4f, CELL_Y(0), 0, 1, 1},
    {"electron", CELL_X(0), CELL_Y(1) + 0.2f, 0, 1, 1},
    {"electron", CELL_X(3), CELL_Y(1) - 0.4f, 0, 1, 1},
    {"electron", CELL_X(0) + 0.45f, CELL_Y(2) - 0.33f, 0, 1, 1},
    {"voltage_arrow", -1.9f, CELL_Y(2) + 1.05f, -90, 0.7f, 1},
    {"led_glow", 4.75f, 1.55f, 0, 0.5f + 0.5f / 3, 1},
    {"led_on", 4.75f, 1.4f, 0, 1, 1},
    {"buzzer_on", 4.75f, -0.6f, 0, 1, 1},
    {"sound_waves", 5.65f, -0.4f, 0, 1, 1},
    {"switch_base_on", 4.75f, -2.4f, 0, 1, 1},
    {"switch_lever", 4.75f - 0.34375f, -2.4f, 0, 1, 1},
};

static void drawAll(SDL_Renderer* renderer, const char* imagesDir, const Placed* items,
                    size_t count, float originX) {
    for (size_t i = 0; i < count; ++i)
        drawPlaced(renderer, imagesDir, items[i], originX);
}

// The list must be a true array, because the count comes from sizeof; a pointer would give a wrong
// count. The macro also takes renderer and imagesDir from the function that uses it.
#define DRAW(list, origin) drawAll(renderer, imagesDir, list, sizeof list / sizeof list[0], origin)

// Paints both boards side by side on one canvas of 2048 x 768, the start at the left and the
// closed loop at the right, and saves it as one picture.
static void writeBoard(const char* imagesDir, const char* outDir) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 2048, 768, 32, SDL_PIXELFORMAT_RGBA32);
    // The software renderer paints straight into the canvas, so no window or display is needed.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_Rect left = {0, 0, 1024, 768}, right = {1024, 0, 1024, 768};
    // Clipping keeps pictures that reach past the edge of one board from showing on the other.
    SDL_RenderSetClipRect(renderer, &left);
    DRAW(boardFrame, 0);
    DRAW(loopSlots, 0);
    DRAW(slotHints, 0);
    DRAW(restingPieces, 0);
    SDL_RenderSetClipRect(renderer, &right);
    DRAW(boardFrame, 1024);
    DRAW(loopSlots, 1024);
    DRAW(closedLoop, 1024);
    // SDL may hold draw calls back in a queue; presenting carries them out, so this has to come
    // before the canvas is saved.
    SDL_RenderPresent(renderer);
    printf("both mock boards rasterised and drawn at 1024x768 in %.1f ms\n",
           1000.0 * (double)(SDL_GetPerformanceCounter() - start) /
               (double)SDL_GetPerformanceFrequency());
    char path[1024];
    joinPath(path, sizeof path, outDir, "art-board", ".png");
    IMG_SavePNG(canvas, path);
    // The renderer draws into the canvas, so it goes before the surface does.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
    printf("wrote %s\n", path);
}

int main(int argc, char** argv) {
    // Wrong usage ends with 2, while problems with the pictures or the set-up end with 1, so a
    // calling script can tell them apart.
    if (argc != 4) {
        fprintf(stderr, "usage: art-sheet IMAGES_DIR RSVG_DIR OUT_DIR\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        fprintf(stderr, "art: %s\n", TTF_GetError());
        return 1;
    }
    // The labels need this font at this fixed place. Without it the program stops before any
    // picture is checked.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14);
    if (!font) {
        fprintf(stderr, "art: %s\n", TTF_GetError());
        return 1;
    }
    // This call fills the table that the three after it read, so it must come first. Pictures that
    // failed do not stop the rest: both output pictures are still drawn, to help find the cause.
    loadPictures(argv[1], argv[2]);
    checkPairs();
    writeSheet(argv[3], font);
    writeBoard(argv[1], argv[3]);
    TTF_CloseFont(font);
    TTF_Quit();
    if (failures)
        fprintf(stderr, "art: %d problem(s)\n", failures);
    return failures ? 1 : 0;
}
