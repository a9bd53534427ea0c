#pragma once

// The page's side of the web backend, written in JavaScript (WebLibrary.js). Positions and
// sizes are canvas pixels from the top-left; angles are degrees, clockwise on the screen;
// colours are 0..1.
extern "C" {
// Drawing, one frame at a time, on the page's canvas.
void tam_begin_frame(float red, float green, float blue);
// The picture `file` (an SVG in the assets) rasterised at `rasterWidth` x `rasterHeight`,
// drawn into the rectangle turned about `pivotX`, `pivotY` (relative to its top-left). False
// while the browser is still reading the picture, which is then drawn from a later frame on.
bool tam_draw_picture(const char* file, int rasterWidth, int rasterHeight, float x, float y,
                      float width, float height, float angle, float pivotX, float pivotY,
                      bool flipX, bool flipY, float red, float green, float blue, float alpha);
void tam_fill_rect(float x, float y, float width, float height, float angle, float red, float green,
                   float blue, float alpha);
void tam_fill_dot(float x, float y, float diameter, float red, float green, float blue,
                  float alpha);
// A text of `size` pixels wrapped at `wrapWidth` (0: one line), aligned 0 left, 1 centre,
// 2 right across the box and centred down it (or from its top), turned about the box's centre.
void tam_draw_text(const char* text, int size, int wrapWidth, int align, bool fromTop, float x,
                   float y, float width, float height, float angle, float red, float green,
                   float blue, float alpha);
// The width in pixels of a one-line text of `size` pixels.
float tam_text_width(const char* text, int size);
// The canvas's size in pixels (the page's size times its pixel ratio).
int tam_canvas_width();
int tam_canvas_height();

// Sound through Web Audio, once the first touch of the page has unlocked it.
void tam_play_sound(const char* file, float volume, int source);
void tam_stop_sounds(int source);
void tam_set_master_volume(float volume);

// The page's storage and the system's share and addresses.
void tam_store_settings(const char* text);
bool tam_share_text(const char* text);
bool tam_open_address(const char* address);
}
