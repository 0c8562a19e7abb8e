#pragma once

#include <QUrl>

// The pages of the product's site that the Help menu and the about box open.
// The site's base address is set once, by the CMake cache variable
// SKELVAR_SITE_URL.
enum class WebPage { Help = 1, Home = 2, Contact = 3 };

QUrl WebPageUrl(WebPage page);
