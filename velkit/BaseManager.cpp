/*
 * Holds the hub in one static reference and records quitting, so that OnDestroy can tell a
 * shutdown from an ordinary destruction.
 */
#include "velkit/BaseManager.h"

#include <stdexcept>

#include "velkit/ZDManager.h"

engine::Ref<ZDManager> BaseManager::ZDMANAGER;

ZDManager* BaseManager::zdManager() { return ZDMANAGER.Get(); }

void BaseManager::SetZdManager(ZDManager* hub) { ZDMANAGER = hub; }

// An override must call this one, or OnDestroyNotQuitting would still run at exit.
void BaseManager::OnApplicationQuit() { isQuitting = true; }

void BaseManager::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

ZDManager& BaseManager::RequireHub() {
    ZDManager* hub = ZDMANAGER.Get();
    if (!hub) throw std::runtime_error("[Velkit] ZDManager is not initialised");
    return *hub;
}
