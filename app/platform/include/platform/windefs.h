#pragma once

#include <climits>
#include <cstdint>

// Types, style flags and answers in which the program's classes and resource tables speak to the
// platform layer. The style values are the ones the resource templates are written in; the layer
// turns them into widget properties.

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// First number of the program's private window messages.
constexpr UINT WM_USER = 0x0400;

// Message box styles and answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONMASK = 0x00F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Window styles.
constexpr UINT WS_POPUP = 0x80000000;
constexpr UINT WS_CHILD = 0x40000000;
constexpr UINT WS_VISIBLE = 0x10000000;
constexpr UINT WS_CAPTION = 0x00C00000;
constexpr UINT WS_BORDER = 0x00800000;
constexpr UINT WS_SYSMENU = 0x00080000;
constexpr UINT WS_GROUP = 0x00020000;
constexpr UINT WS_TABSTOP = 0x00010000;

// Dialog template styles.
constexpr UINT DS_SETFONT = 0x0040;
constexpr UINT DS_MODALFRAME = 0x0080;

// Edit, static and button control styles.
constexpr UINT ES_CENTER = 0x0001;
constexpr UINT ES_AUTOHSCROLL = 0x0080;
constexpr UINT ES_NUMBER = 0x2000;
constexpr UINT SS_LEFT = 0x0000;
constexpr UINT SS_ICON = 0x0003;
constexpr UINT SS_SUNKEN = 0x1000;
constexpr UINT BS_PUSHBUTTON = 0x0000;
constexpr UINT BS_DEFPUSHBUTTON = 0x0001;

// Control bar styles: where a bar sits, which edges it may dock on, and its decorations.
constexpr UINT CBRS_SIZE_DYNAMIC = 0x0004;
constexpr UINT CBRS_TOOLTIPS = 0x0010;
constexpr UINT CBRS_FLYBY = 0x0020;
constexpr UINT CBRS_BORDER_BOTTOM = 0x0800;
constexpr UINT CBRS_ALIGN_LEFT = 0x1000;
constexpr UINT CBRS_ALIGN_TOP = 0x2000;
constexpr UINT CBRS_ALIGN_RIGHT = 0x4000;
constexpr UINT CBRS_ALIGN_BOTTOM = 0x8000;
constexpr UINT CBRS_ALIGN_ANY = 0xF000;
constexpr UINT CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr UINT CBRS_GRIPPER = 0x00400000;

// Toolbar control style: buttons drawn flat until the pointer is over them.
constexpr UINT TBSTYLE_FLAT = 0x0800;

// Window position or size left to the platform.
constexpr int CW_USEDEFAULT = INT_MIN;
