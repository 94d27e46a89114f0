#pragma once
// Control identifiers of the frame, pages and control sampler the UI layer's tests drive.
#define IDD_FRAME 200
#define IDD_PAGE_NAME 201
#define IDD_PAGE_CITY 202
#define IDD_CONTROLS 203
#define IDC_PAGE_TABS 210
#define IDC_FIRST_NAME 211
#define IDC_LAST_NAME 212
#define IDC_CITY 213
#define IDC_COMBO 220
#define IDC_LIST 221
#define IDC_CHECK_LIST 222
