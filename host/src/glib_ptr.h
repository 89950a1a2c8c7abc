#pragma once

#include <glib-object.h>

#include <memory>

namespace quillane::host {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

/// Owns one reference to a GObject.
template<typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GBytesUnref {
    void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};

/// Owns one reference to a GBytes.
using BytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

/// Takes a reference the caller already owns (a `*_new` result).
template<typename T>
GObjectPtr<T> adopt(T* object)
{
    return GObjectPtr<T>(object);
}

/// Adds a reference of its own.
template<typename T>
GObjectPtr<T> retain(T* object)
{
    return GObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

}
