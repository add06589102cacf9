#include "platform/core/Memory.h"

// Any C library header says which library it is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::Memory
{

void ReturnFreedToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform::Memory
