/*
 * Registers the component with the engine; it adds no behaviour.
 */
#include "velkit/Editor/ZDManagerEditor.h"

#include "engine/core/TypeRegistry.h"

ENGINE_COMPONENT(ZDManagerEditor, 0);
