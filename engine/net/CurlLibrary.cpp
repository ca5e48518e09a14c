// The functions of the HTTP transfer library that the program calls, each opening the library on its
// first call.
#include "engine/net/CurlLibrary.h"

#include <curl/curl.h>

#include <cstdarg>

namespace engine {

// Created on the first call and shared by the client and all the wrappers here. C++ makes the
// creation of a local static safe when several threads arrive at once.
SharedLibrary& CurlLibrary() {
    static SharedLibrary library("libcurl.so.4");
    return library;
}

}  // namespace engine

namespace {

engine::SharedLibrary& Curl() { return engine::CurlLibrary(); }

// An option's value, passed on as the type its number says it takes.
template <class Result, class Handle, class Option>
Result SetOption(const char* name, Handle* handle, Option option, va_list values) {
    using Setter = Result (*)(Handle*, Option, ...);
    // The static belongs to one instantiation of the template. The easy and multi setters differ
    // in Result and Option, so each keeps its own function; a second name with the same types
    // would wrongly reuse the first one's pointer.
    static const auto set = reinterpret_cast<Setter>(Curl().Function(name));
    // libcurl numbers its options in blocks of 10000 by value type, so the tests must run upwards.
    // CURLOPT_NOSIGNAL is 99 and takes a long; CURLOPT_URL is 10002 and takes a pointer. Callers
    // must pass exactly that type, hence 1L and not 1.
    if (option < CURLOPTTYPE_OBJECTPOINT) return set(handle, option, va_arg(values, long));
    if (option < CURLOPTTYPE_FUNCTIONPOINT) return set(handle, option, va_arg(values, void*));
    if (option < CURLOPTTYPE_OFF_T) return set(handle, option, va_arg(values, void (*)()));
    // Wider than a long on some platforms, so it needs a branch of its own to arrive whole.
    if (option < CURLOPTTYPE_BLOB) return set(handle, option, va_arg(values, curl_off_t));
    return set(handle, option, va_arg(values, void*));
}

}  // namespace

extern "C" {
// Functions with fixed parameters can be forwarded by the macro. The variadic ones are written out
// below, because C++ cannot pass an open argument list on to another variadic function.
ENGINE_LIBRARY_FUNCTION(Curl, void, curl_easy_cleanup, (CURL *curl), (curl))
ENGINE_LIBRARY_FUNCTION(Curl, CURL *, curl_easy_init, (), ())
ENGINE_LIBRARY_FUNCTION(Curl, const char *, curl_easy_strerror, (CURLcode code), (code))
ENGINE_LIBRARY_FUNCTION(Curl, CURLcode, curl_global_init, (long flags), (flags))
ENGINE_LIBRARY_FUNCTION(Curl, CURLMcode, curl_multi_add_handle, (CURLM *multi_handle, CURL *curl_handle), (multi_handle, curl_handle))
ENGINE_LIBRARY_FUNCTION(Curl, CURLMcode, curl_multi_cleanup, (CURLM *multi_handle), (multi_handle))
ENGINE_LIBRARY_FUNCTION(Curl, CURLMsg *, curl_multi_info_read, (CURLM *multi_handle, int *msgs_in_queue), (multi_handle, msgs_in_queue))
ENGINE_LIBRARY_FUNCTION(Curl, CURLM *, curl_multi_init, (), ())
ENGINE_LIBRARY_FUNCTION(Curl, CURLMcode, curl_multi_remove_handle, (CURLM *multi_handle, CURL *curl_handle), (multi_handle, curl_handle))
ENGINE_LIBRARY_FUNCTION(Curl, CURLMcode, curl_multi_socket_action, (CURLM *multi_handle, curl_socket_t s, int ev_bitmask, int *running_handles), (multi_handle, s, ev_bitmask, running_handles))
ENGINE_LIBRARY_FUNCTION(Curl, struct curl_slist *, curl_slist_append, (struct curl_slist *list, const char *data), (list, data))
ENGINE_LIBRARY_FUNCTION(Curl, void, curl_slist_free_all, (struct curl_slist *list), (list))

// The two option setters, each passing its one value on.
#define ENGINE_CURL_SETTER(Result, name, Handle, Option)                                 \
    Result name(Handle* handle, Option option, ...) {                                  \
        va_list values;                                                                \
        va_start(values, option);                                                      \
        const Result result = SetOption<Result>(#name, handle, option, values);        \
        va_end(values);                                                                \
        return result;                                                                 \
    }
ENGINE_CURL_SETTER(CURLcode, curl_easy_setopt, CURL, CURLoption)
ENGINE_CURL_SETTER(CURLMcode, curl_multi_setopt, CURLM, CURLMoption)

// Every item this program asks for is answered through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    // The pointer's type keeps the ellipsis, since a variadic function may expect its arguments
    // differently from a fixed one. One void* serves for every item: the library knows from `info`
    // what to write through it.
    static const auto get = reinterpret_cast<CURLcode (*)(CURL*, CURLINFO, ...)>(Curl().Function("curl_easy_getinfo"));
    va_list values;
    va_start(values, info);
    void* out = va_arg(values, void*);
    va_end(values);
    return get(curl, info, out);
}
}  // extern "C"
