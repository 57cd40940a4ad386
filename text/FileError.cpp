/*
 * Builds the what() text from path and errno before path moves into m_path.
 */
#include "FileError.h"

#include <cstring>

FileError::FileError(Operation operation, std::string path, int code, Reason reason)
    : std::runtime_error(path + ": " + std::strerror(code)), m_operation(operation),
      m_path(std::move(path)), m_code(code), m_reason(reason)
{
}
