#pragma once

// Makes the toolbar pictures and the application icon (":/toolbar/...",
// ":/app/...") available. They live in a static library, whose resources the
// linker would otherwise drop; safe to call any number of times.
void EnsureShellResources();
