#pragma once

#include <microhttpd.h>

#include <QCoreApplication>
#include <QString>
#include <array>

#include "system/shared_library.h"

// The functions of libmicrohttpd the stage view's server calls, opened when
// the server first starts: with the TLS library it brings it is a good part
// of the program's start, and most runs never serve a page.
#define JSQ_HTTP_FUNCTIONS(X)          \
  X(MHD_start_daemon)                  \
  X(MHD_stop_daemon)                   \
  X(MHD_run)                           \
  X(MHD_get_timeout)                   \
  X(MHD_get_daemon_info)               \
  X(MHD_get_connection_info)           \
  X(MHD_get_connection_values)         \
  X(MHD_lookup_connection_value)       \
  X(MHD_suspend_connection)            \
  X(MHD_resume_connection)             \
  X(MHD_set_connection_option)         \
  X(MHD_create_response_from_buffer)   \
  X(MHD_create_response_from_callback) \
  X(MHD_add_response_header)           \
  X(MHD_queue_response)                \
  X(MHD_destroy_response)

struct HttpLibrary : OpenedOnUse<HttpLibrary> {
#define JSQ_HTTP_POINTER(name) decltype(&::name) name = nullptr;
  JSQ_HTTP_FUNCTIONS(JSQ_HTTP_POINTER)
#undef JSQ_HTTP_POINTER

  static constexpr std::array<const char*, 1> kFiles{"libmicrohttpd.so.12"};
  static QString What() { return QCoreApplication::translate("Stage", "网页服务库"); }
  bool FindIn(SharedLibrary& library);
  // Open(): null, with the error saying why, when it cannot be opened (the
  // stage view is then not served).
};
