#pragma once
// The accelerator table the UI layer's message-loop tests drive, and its commands.
#define IDR_SAMPLE_KEYS 110
#define IDM_SAMPLE_F2 111
#define IDM_SAMPLE_CTRL_F3 112
