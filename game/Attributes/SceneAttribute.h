#pragma once

// Marks a string field as a scene name, for tools that offer a scene picker; no effect at run time.
struct SceneAttribute {};
