#pragma once
// The skin's pictures and the shared fonts that every window draws with: loaded when the
// frame is created, held until its teardown. GUI thread only.
#include <functional>
#include <memory>
#include <string>

class GfxImageSet;

class FrameGraphics {
public:
    // dropTablePictures: the tables' felts, composed from the pictures loaded here.
    explicit FrameGraphics(std::function<void()> dropTablePictures = {});
    ~FrameGraphics();

    // The skin's colours and pictures; false, with the loader's list of failures, when the
    // pictures did not load.
    bool LoadImages(std::string& failures);
    // False when the shared fonts could not be made.
    bool MakeFonts();
    // The three card sheets of the deck that "4ColorCards" chooses.
    void LoadCardSheets();
    void Release();

private:
    std::unique_ptr<GfxImageSet> m_images;
    std::function<void()> m_dropTablePictures;
    bool m_fontsMade = false;
};
