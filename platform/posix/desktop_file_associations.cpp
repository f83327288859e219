/*
 * Finds the desktop's default application for a file extension through GIO and starts it with one
 * link. A fixed table maps the extension to a MIME type, GIO gives the default for that type, and
 * UriFor brings the link into a form the application accepts before the launch.
 * DefaultApplicationFor answers a missing type or application with nothing, while
 * OpenWithRegisteredProgram throws.
 */
#include "platform/posix/desktop_file_associations.h"

#include <gio/gio.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace platform::posix {

namespace {

// Drops the reference that g_app_info_get_default_for_type hands to its caller. unique_ptr does
// not call it for a null pointer, so an absent application needs no special case.
struct ObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, ObjectRelease>;

struct ErrorRelease {
  void operator()(GError* error) const { g_error_free(error); }
};

// Changes ASCII letters only, so the result does not depend on the process locale and UTF-8
// sequences stay whole.
std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string TypeOf(const std::string& extension) {
  std::optional<std::string> type = MimeTypeOfExtension(extension);
  if (!type) throw std::runtime_error("no program is registered for " + extension + " files");
  return *type;
}

AppInfo DefaultFor(const std::string& type) {
  return AppInfo(g_app_info_get_default_for_type(type.c_str(), FALSE));
}

std::string NameOf(GAppInfo* app) {
  // GIO may have no id for an application, hence the fallback words. With both parts the name
  // reads like "browser.desktop (browser)".
  const char* id = g_app_info_get_id(app);
  const char* program = g_app_info_get_executable(app);
  std::string name = id != nullptr ? id : "the program";
  if (program != nullptr) name += std::string(" (") + program + ")";
  return name;
}

bool IsFileUri(const std::string& link) { return LowerCased(link.substr(0, 7)) == "file://"; }

// What GIO is handed for the link: the link itself to a program that takes
// addresses; to one that takes only file names, the link as a file:// URI,
// which GIO turns back into the file's name.
std::string UriFor(GAppInfo* app, const std::string& link) {
  if (g_app_info_supports_uris(app)) return link;
  if (!g_app_info_supports_files(app)) {
    throw std::runtime_error("cannot start " + NameOf(app) +
                             ": its desktop entry takes no link (no %u or %f in its Exec line)");
  }
  if (IsFileUri(link)) return link;
  if (!link.empty() && link.front() == '/') {
    std::unique_ptr<GError, ErrorRelease> error;
    GError* raw = nullptr;
    char* uri = g_filename_to_uri(link.c_str(), nullptr, &raw);
    // Taking the error over before the result is tested frees it on both ways out. Its text is not
    // used: a failed conversion falls through to the throw below.
    error.reset(raw);
    if (uri != nullptr) {
      // Copied first, because the buffer belongs to GLib and is freed on the next line.
      std::string text = uri;
      g_free(uri);
      return text;
    }
  }
  throw std::runtime_error("cannot start " + NameOf(app) + ": it opens only local files, not \"" +
                           link + "\"");
}

}  // namespace

std::optional<std::string> MimeTypeOfExtension(const std::string& extension) {
  struct Entry {
    std::string_view extension;
    std::string_view type;
  };
  static constexpr Entry kTypes[] = {
      {".htm", "text/html"},  {".html", "text/html"},      {".xhtml", "application/xhtml+xml"},
      {".txt", "text/plain"}, {".pdf", "application/pdf"},
  };
  // The dot is part of the key: ".HTM" is found as ".htm", but "htm" is not.
  std::string lower = LowerCased(extension);
  for (const Entry& entry : kTypes) {
    if (entry.extension == lower) return std::string(entry.type);
  }
  return std::nullopt;
}

std::optional<DesktopApplication> DefaultApplicationFor(const std::string& extension) {
  std::optional<std::string> type = MimeTypeOfExtension(extension);
  if (!type) return std::nullopt;
  AppInfo app = DefaultFor(*type);
  if (!app) return std::nullopt;
  const char* id = g_app_info_get_id(app.get());
  const char* program = g_app_info_get_executable(app.get());
  // The id and program strings belong to the application object, so they are copied before it is
  // released on return.
  return DesktopApplication{id != nullptr ? id : "", program != nullptr ? program : ""};
}

void DesktopFileAssociations::OpenWithRegisteredProgram(const std::string& extension,
                                                        const std::string& link) {
  const std::string type = TypeOf(extension);
  AppInfo app = DefaultFor(type);
  if (!app) {
    throw std::runtime_error("no program is registered for " + extension + " files (" + type +
                             ")");
  }
  std::string uri = UriFor(app.get(), link);
  // A one-element list on the stack that points into uri's own buffer; uri must therefore stay
  // alive and unchanged until the launch returns.
  GList uris{uri.data(), nullptr, nullptr};
  GError* raw = nullptr;
  const gboolean started = g_app_info_launch_uris(app.get(), &uris, nullptr, &raw);
  // Owns the error before the throw below, which copies its message; it is then freed while the
  // exception leaves.
  std::unique_ptr<GError, ErrorRelease> error(raw);
  if (!started) {
    throw std::runtime_error("cannot start " + NameOf(app.get()) + ": " +
                             (error ? error->message : "unknown failure"));
  }
}

}  // namespace platform::posix
