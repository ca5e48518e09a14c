#pragma once

// Inspector: the field is edited with a picker of the project's sorting layers.
class ZdSortingLayerSelectorAttribute {};
