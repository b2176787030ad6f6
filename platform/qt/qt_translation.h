#pragma once

// Whether the program has started translating (StartTranslation): only then
// do Qt's own words follow the user's language too.
bool TranslationStarted();
