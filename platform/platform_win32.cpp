#include "platform/platform.h"

#include <windows.h>
#include <mmsystem.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <string>

void platform_error_box(const char* caption, const char* text) {
  // Automated runs select SDL's dummy video driver; nobody could close the box.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return;
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

void platform_timer_resolution_begin() {
  timeBeginPeriod(1);
}

std::string platform_module_path() {
  wchar_t wide[32768];
  DWORD n = GetModuleFileNameW(nullptr, wide, sizeof wide / sizeof wide[0]);
  if (n == 0 || n >= sizeof wide / sizeof wide[0]) return std::string();
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), out.data(), bytes, nullptr, nullptr);
  return out;
}

namespace {

std::wstring to_wide(const char* text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (units <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), units);
  out.resize(static_cast<size_t>(units) - 1);
  return out;
}

// UTF-8 copy of a UTF-16 text into out; false (out left empty) when it does not fit.
bool to_utf8(const wchar_t* text, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = 0;
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0 || static_cast<size_t>(bytes) > size) return false;
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out, bytes, nullptr, nullptr);
  return true;
}

// The SDL window's native handle, or none (the dialog then has no owner).
HWND native_handle(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return info.info.win.window;
}

PickResult store_pick(const wchar_t* path, char* out, size_t size) {
  if (!path[0]) return PICK_CANCELLED;
  return to_utf8(path, out, size) ? PICK_CHOSEN : PICK_TOO_LONG;
}

}  // namespace

PickResult platform_pick_file(SDL_Window* owner, const char* title, char* out, size_t size) {
  static const wchar_t filter[] = L"Zarnok game files (VX9.EXE, .zip)\0*.exe;*.zip\0All files\0*.*\0";
  wchar_t result[4096] = {};
  const std::wstring wide_title = to_wide(title);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = native_handle(owner);
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = result;
  dialog.nMaxFile = sizeof result / sizeof result[0];
  dialog.lpstrTitle = wide_title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return PICK_CANCELLED;
  return store_pick(result, out, size);
}

PickResult platform_pick_folder(SDL_Window* owner, const char* title, char* out, size_t size) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  PickResult picked = PICK_CANCELLED;
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                 reinterpret_cast<void**>(&dialog)))) {
    FILEOPENDIALOGOPTIONS options = 0;
    if (SUCCEEDED(dialog->GetOptions(&options)) &&
        SUCCEEDED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM))) {
      const std::wstring wide_title = to_wide(title);
      dialog->SetTitle(wide_title.c_str());
      if (SUCCEEDED(dialog->Show(native_handle(owner)))) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(dialog->GetResult(&item))) {
          PWSTR name = nullptr;
          if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name))) {
            picked = store_pick(name, out, size);
            CoTaskMemFree(name);
          }
          item->Release();
        }
      }
    }
    dialog->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return picked;
}

bool platform_start_program(const char* path, const char* working_folder) {
  const std::wstring program = to_wide(path);
  const std::wstring folder = to_wide(working_folder ? working_folder : "");
  const HINSTANCE started = ShellExecuteW(nullptr, L"open", program.c_str(), nullptr,
                                          folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(started) > 32;
}

bool platform_open_folder(const char* path) {
  const std::wstring folder = to_wide(path);
  const HINSTANCE started = ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(started) > 32;
}

void platform_set_dpi_aware() {
  SetProcessDPIAware();
}

std::string platform_known_folder(PlatformFolder which) {
  int csidl = CSIDL_LOCAL_APPDATA;  // 28
  if (which == FOLDER_DESKTOP) csidl = CSIDL_DESKTOPDIRECTORY;  // 16
  if (which == FOLDER_PROGRAMS) csidl = CSIDL_PROGRAMS;         // 2
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return std::string();
  char out[1024];
  return to_utf8(path, out, sizeof out) ? std::string(out) : std::string();
}
