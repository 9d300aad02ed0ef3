#pragma once
// A store that keeps one record in one file, loaded when the store is created and written whole
// at every save. The file is JSON, or its Base64 form when `encrypt` is on; stores sharing a file
// must agree on that.

#include <string>
#include <string_view>

#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/base64.h"
#include "catalogue/data_file.h"
#include "core/handler_listener.h"
#include "engine/file_lock.h"
#include "engine/log.h"

template <class T>
class DataManager : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    T data;
    bool encrypt = false;

    virtual void Initialize() { LoadData(); }
    // The file's full path; may be a "://" location.
    virtual std::string GetPath() const = 0;

    void SaveData() {
        if (m_mustNotOverwrite) {
            engine::Log::Warn("DATA: not saving over " + GetPath() + ", which could not be read");
            return;
        }
        SaveManager::SaveFile(GetPath(), RecordToText(data, encrypt));
    }

    // Applies `change` to the record as the file holds it now, under a lock on the file, so
    // that stores of other runs sharing the file lose nothing; saves when `change` returns true.
    template <class Change>
    bool UpdateData(Change change) {
        engine::FileLock lock(GetPath());
        LoadData();
        if (!change(data)) return false;
        SaveData();
        return true;
    }

    // A missing file gives a new record. A file that cannot be read, decoded or parsed also
    // does, after it was moved aside so that nothing of it is lost.
    void LoadData() {
        std::string path = GetPath();
        std::string text;
        data = T{};
        m_mustNotOverwrite = false;
        if (!SaveManager::LoadFile(path, text)) {
            if (LocalFileExists(path))
                m_mustNotOverwrite = !SetAsideUnusableFile(path, "unreadable");
            return;
        }
        try {
            data = RecordFromText<T>(text, encrypt);
        } catch (const std::exception& error) {
            m_mustNotOverwrite = !SetAsideUnusableFile(path, error.what());
        }
    }

    static std::string EncodeTo64(std::string_view text) { return EncodeBase64(text); }
    static std::string DecodeFrom64(std::string_view text) { return DecodeBase64(text); }

protected:
    void Awake() override { Initialize(); }

private:
    // Set when an unusable file could not be moved aside: writing would destroy it.
    bool m_mustNotOverwrite = false;
};
