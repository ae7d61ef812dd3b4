/*
 * Answers the web view's page loads from the Assets object that registration hands to WebKit as
 * the callback's data. A failed lookup ends the request with a GError; a found asset goes out as
 * an in-memory stream with its content type and status 200. A separate prefix test tells the
 * program's own pages from foreign ones.
 */
#include "shell/gtk/asset_scheme.h"

#include <cstring>
#include <string>

namespace quillon::shell::gtk {

namespace {

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto* assets = static_cast<const Assets*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto served = assets->serve(path ? path : "/");
  if (!served) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, served.error().c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto& bytes = served->bytes;
  gsize size = bytes.size();
  // g_bytes_new copies, so the stream can still be read after served is gone.
  GBytes* body = g_bytes_new(bytes.data(), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  std::string type(served->content_type);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const Assets* assets) {
  webkit_web_context_register_uri_scheme(context, kScheme, serve, const_cast<Assets*>(assets),
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

bool is_own_page(const char* uri) {
  if (uri == nullptr) return false;
  std::size_t n = std::strlen(kOrigin);
  // The character after the prefix must end the host: localhost/a passes, while localhost2/a
  // matches the prefix and fails on the 2.
  return std::strncmp(uri, kOrigin, n) == 0 && (uri[n] == '/' || uri[n] == '\0');
}

}  // namespace quillon::shell::gtk
