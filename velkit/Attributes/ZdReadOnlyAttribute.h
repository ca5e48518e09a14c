#pragma once

// Inspector: the field shows read-only.
class ZdReadOnlyAttribute {};
