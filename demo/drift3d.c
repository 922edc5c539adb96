/* The demo game: a window titled "Stardrift 3D" that flies through a starfield.
   Esc or the close box ends it. Plain Win32 and GDI, no runtime beyond the C library. */
#include <windows.h>

enum {
  kStarCount = 400,
  kTimerId = 1,
  kFrameMs = 33,
  kDepth = 1024, /* stars start this far away and move towards the viewer */
  kSpeed = 12,
  kFieldSpan = 2048 /* x and y of a star lie in -span/2 .. span/2 */
};

static const wchar_t kClassName[] = L"Drift3dWindow";
static const wchar_t kTitle[] = L"Stardrift 3D";
static const wchar_t kHint[] = L"Stardrift 3D demo  -  Esc to quit";

typedef struct {
  int x, y, z;
} Star;

static Star stars[kStarCount];
static unsigned int rng_state = 0x5d3du;

/* A fixed sequence, so the demo looks the same on every start. */
static int NextRandom(int bound) {
  rng_state = rng_state * 1103515245u + 12345u;
  return (int)((rng_state >> 16) % (unsigned int)bound);
}

static void PlaceStar(Star* s, int z) {
  s->x = NextRandom(kFieldSpan) - kFieldSpan / 2;
  s->y = NextRandom(kFieldSpan) - kFieldSpan / 2;
  s->z = z;
}

static void InitStars(void) {
  for (int i = 0; i < kStarCount; ++i) PlaceStar(&stars[i], 1 + NextRandom(kDepth));
}

static void StepStars(void) {
  for (int i = 0; i < kStarCount; ++i) {
    stars[i].z -= kSpeed;
    if (stars[i].z <= 0) PlaceStar(&stars[i], kDepth);
  }
}

static void DrawScene(HDC dc, int width, int height) {
  RECT all = {0, 0, width, height};
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  int cx = width / 2, cy = height / 2;
  int focal = width > height ? height : width;
  for (int i = 0; i < kStarCount; ++i) {
    const Star* s = &stars[i];
    int sx = cx + MulDiv(s->x, focal / 2, s->z);
    int sy = cy + MulDiv(s->y, focal / 2, s->z);
    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
    /* Nearer stars are brighter and bigger. */
    int level = 255 - s->z * 200 / kDepth;
    COLORREF colour = RGB(level, level, level);
    int size = s->z < kDepth / 4 ? 2 : 1;
    RECT dot = {sx, sy, sx + size, sy + size};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &dot, brush);
    DeleteObject(brush);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(128, 160, 255));
  RECT line = {0, height - 24, width, height};
  DrawTextW(dc, kHint, -1, &line, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

/* Paints through an off-screen bitmap so that the moving stars do not flicker. */
static void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  int width = client.right, height = client.bottom;
  if (width > 0 && height > 0) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawScene(memory, width, height);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(window, &ps);
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      SetTimer(window, kTimerId, kFrameMs, NULL);
      return 0;
    case WM_TIMER:
      StepStars();
      InvalidateRect(window, NULL, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1; /* the whole client area is painted in WM_PAINT */
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      KillTimer(window, kTimerId);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  (void)previous;
  (void)command_line;
  WNDCLASSW wc = {0};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  wc.lpszClassName = kClassName;
  if (!RegisterClassW(&wc)) return 1;

  InitStars();
  HWND window = CreateWindowW(kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              640, 480, NULL, NULL, instance, NULL);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
