// The pages see the window only through q2::PageHost. If the window's sources were on this
// library's include path, a page could reach past that interface: refuse to build.
#if __has_include("frmmodule.h") || __has_include("app/frmmodule.h") || \
                                                  __has_include("settings/settingsstore.h")
#error "the window's sources (src/app) must not be on the include path of the command pages"
#endif
