// GMime, the MIME reader, for every core file that uses it: started once per
// process, and its objects held so they are released on every path.
#pragma once

#include <gmime/gmime.h>

#include <memory>

// Safe to call from any thread, any number of times.
void InitialiseGmime();

template <typename T>
struct GObjectUnref
{
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;
