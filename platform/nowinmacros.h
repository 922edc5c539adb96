// <windows.h> maps some names to their W versions by macro. Platform names that collide
// (TCanvas::TextOut, TApplication::MessageBox, sd::GetObject...) must mean the same symbol in
// every unit, so a backend source includes <windows.h> first and the platform headers after
// it, and calls the system's functions by their W names. No include guard on purpose.
#ifdef GetObject
#undef GetObject
#endif
#ifdef CreateFontIndirect
#undef CreateFontIndirect
#endif
#ifdef TextOut
#undef TextOut
#endif
#ifdef MessageBox
#undef MessageBox
#endif
#ifdef DrawText
#undef DrawText
#endif
#ifdef GetClassInfo
#undef GetClassInfo
#endif
#ifdef LoadIcon
#undef LoadIcon
#endif
#ifdef FindResource
#undef FindResource
#endif
#ifdef CreateWindow
#undef CreateWindow
#endif
#ifdef GetCurrentDirectory
#undef GetCurrentDirectory
#endif
#ifdef CreateDirectory
#undef CreateDirectory
#endif
#ifdef DeleteFile
#undef DeleteFile
#endif
#ifdef CopyFile
#undef CopyFile
#endif
#ifdef RGB
#undef RGB
#endif
#ifdef GetRValue
#undef GetRValue
#endif
#ifdef GetGValue
#undef GetGValue
#endif
#ifdef GetBValue
#undef GetBValue
#endif
