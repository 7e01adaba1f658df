#pragma once
// Registers the components the effects' template files (content/ui/effects) name. Idempotent.
void BFRegisterEffectComponents();
