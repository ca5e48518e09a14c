// The functions of the window, input and sound library that the program calls, each opening the library on
// its first call: a headless run never loads it.
#include <SDL.h>

#include "engine/device/SharedLibrary.h"

namespace {

// The one library object shared by the functions below, each of which names this accessor as its
// first macro argument. Because the object sits inside a function, it is not constructed at
// program start but when the accessor is first called. That also frees it from the order in which
// globals of different source files are initialised: code running in another file's static
// constructor would still get a finished object.
engine::SharedLibrary& Sdl() {
    // Constructed once even if several threads arrive together, since the language makes the
    // others wait for the first. The name is the one the SDL 2 runtime library carries on Linux,
    // with its ABI number at the end; the plain libSDL2.so usually comes only with the development
    // package. It has to stay in step with the SDL.h included above, because the functions below
    // take their types and signatures from that header.
    static engine::SharedLibrary library("libSDL2-2.0.so.0");
    // Returned by reference, so callers share the same object instead of each holding a library of
    // its own.
    return library;
}

}  // namespace

extern "C" {
// The arguments are the library accessor, the return type, the function's name, its parameter list
// and the same parameters as passed on. Both lists are in parentheses so that their commas do not
// split them into more macro arguments; a function without parameters gives () twice. Return and
// parameter types must match SDL.h, as C linkage allows no overloads. The passing order must match
// too: swapping w and h in SDL_CreateWindow would still compile, both being int. SDL_LoadWAV is a
// macro in SDL.h that needs SDL_LoadWAV_RW and SDL_RWFromFile, so its users depend on those two
// entries.
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_BuildAudioCVT, (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate), (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_Delay, (Uint32 ms), (ms))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int *w, int *h), (window, w, h))
ENGINE_LIBRARY_FUNCTION(Sdl, void *, SDL_GL_GetProcAddress, (const char *proc), (proc))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_GameControllerClose, (SDL_GameController *gamecontroller), (gamecontroller))
ENGINE_LIBRARY_FUNCTION(Sdl, Sint16, SDL_GameControllerGetAxis, (SDL_GameController *gamecontroller, SDL_GameControllerAxis axis), (gamecontroller, axis))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_Joystick *, SDL_GameControllerGetJoystick, (SDL_GameController *gamecontroller), (gamecontroller))
ENGINE_LIBRARY_FUNCTION(Sdl, const char *, SDL_GameControllerName, (SDL_GameController *gamecontroller), (gamecontroller))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_GameControllerRumble, (SDL_GameController *gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble, Uint32 duration_ms), (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))
ENGINE_LIBRARY_FUNCTION(Sdl, const char *, SDL_GetCurrentAudioDriver, (), ())
ENGINE_LIBRARY_FUNCTION(Sdl, const char *, SDL_GetCurrentVideoDriver, (), ())
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect * rect), (displayIndex, rect))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect * rect), (displayIndex, rect))
ENGINE_LIBRARY_FUNCTION(Sdl, const char *, SDL_GetError, (), ())
ENGINE_LIBRARY_FUNCTION(Sdl, Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev))
ENGINE_LIBRARY_FUNCTION(Sdl, Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_Init, (Uint32 flags), (flags))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_bool, SDL_IsTextInputActive, (), ())
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick *joystick), (joystick))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_AudioSpec *, SDL_LoadWAV_RW, (SDL_RWops * src, int freesrc, SDL_AudioSpec * spec, Uint8 ** audio_buf, Uint32 * audio_len), (src, freesrc, spec, audio_buf, audio_len))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_NumJoysticks, (), ())
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice, (const char *device, int iscapture, const SDL_AudioSpec *desired, SDL_AudioSpec *obtained, int allowed_changes), (device, iscapture, desired, obtained, allowed_changes))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_OpenURL, (const char *url), (url))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_PushEvent, (SDL_Event * event), (event))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void *data, Uint32 len), (dev, data, len))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_Quit, (), ())
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_RWops *, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_RWops *, SDL_RWFromFile, (const char *file, const char *mode), (file, mode))
ENGINE_LIBRARY_FUNCTION(Sdl, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_SetWindowTitle, (SDL_Window * window, const char *title), (window, title))
ENGINE_LIBRARY_FUNCTION(Sdl, void, SDL_StartTextInput, (), ())
ENGINE_LIBRARY_FUNCTION(Sdl, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
ENGINE_LIBRARY_FUNCTION(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
ENGINE_LIBRARY_FUNCTION(Sdl, size_t, SDL_strlcpy, (char *dst, const char *src, size_t maxlen), (dst, src, maxlen))
}  // extern "C"
