/*
 * Keeps a music choice as independent values behind virtual getters and setters. No setter looks
 * at another field: switching the state leaves the earlier artist and playlist ids and names in
 * place, so a reader has to check the state before using them. A new object starts with no music,
 * both flags off and the four texts absent.
 */
#pragma once

// QMusicState: the stored music choice. Which of the artist and playlist fields
// count is decided by the state.

#include "data/CurMusicType.h"
#include "stage/Create.h"
#include "stage/Ref.h"

#include <optional>
#include <string>

class QMusicState : public stage::Ref {
    STAGE_CREATABLE
public:
    static QMusicState* create() { return stage::create<QMusicState>(); }

    virtual CurMusicType getState() const { return m_state; }
    virtual void setState(CurMusicType state) { m_state = state; }
    virtual bool getShuffleAlbums() const { return m_shuffleAlbums; }
    virtual void setShuffleAlbums(bool shuffle) { m_shuffleAlbums = shuffle; }
    virtual bool getIsAlbum() const { return m_isAlbum; }
    virtual void setIsAlbum(bool album) { m_isAlbum = album; }
    // Returns a reference into this object, so it is valid only while the object lives and shows a
    // later setArtistId; copy the text to keep it.
    virtual const std::optional<std::string>& getArtistId() const { return m_artistId; }
    virtual void setArtistId(std::optional<std::string> id) { m_artistId = std::move(id); }
    virtual const std::optional<std::string>& getArtistName() const { return m_artistName; }
    virtual void setArtistName(std::optional<std::string> name) { m_artistName = std::move(name); }
    virtual const std::optional<std::string>& getPlayListId() const { return m_playListId; }
    virtual void setPlayListId(std::optional<std::string> id) { m_playListId = std::move(id); }
    virtual const std::optional<std::string>& getPlayListName() const { return m_playListName; }
    virtual void setPlayListName(std::optional<std::string> name) { m_playListName = std::move(name); }

protected:
    QMusicState() = default;
    bool init() { return true; }

private:
    CurMusicType m_state = NoMusic;
    bool m_shuffleAlbums = false;
    bool m_isAlbum = false;
    // Absent and empty stay different: nullopt means no id is set, while an empty string is kept
    // as given.
    std::optional<std::string> m_artistId;
    std::optional<std::string> m_artistName;
    std::optional<std::string> m_playListId;
    std::optional<std::string> m_playListName;
};
