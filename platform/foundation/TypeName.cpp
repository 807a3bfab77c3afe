/*
 * Demangles the type's name through the C++ ABI, using the raw name when that fails.
 */
#include "platform/foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Only the text after the last "::" stays.
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
