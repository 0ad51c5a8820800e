// GoogleTest for the static Linux cross builds. Its option to stream results
// to a socket (--gtest_stream_result_to) looks the host up with getaddrinfo,
// which a static glibc program can only do through the shared NSS libraries
// of the very glibc it was linked with; the linker warns about it, and under
// qemu-user with no sysroot there are none to find. The program is linked
// with --wrap=getaddrinfo, so that GoogleTest calls this instead and reports
// that the lookup failed, as the static glibc one would have done here.
// Linking dynamically and giving qemu the cross sysroot would avoid this,
// but then the programs would not run by themselves.

#include <netdb.h>

extern "C" int __wrap_getaddrinfo(const char*, const char*, const addrinfo*, addrinfo** result) {
    *result = nullptr;
    return EAI_FAIL;
}
