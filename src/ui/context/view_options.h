#pragma once
// ViewOptions: how the canvas shows the document — the display flags, the origin, the blend
// mode, what it shows (frame or texture) and the colour table's marks. Every change emits
// changed(), on which the canvas redraws and the window updates its readouts.

#include <vector>

#include <QObject>

#include "pixels/blend_mode.h"

namespace vantor::ui {

class ViewOptions : public QObject {
    Q_OBJECT

  public:
    // What the canvas shows.
    enum class Content { kFrame = 0, kTexture = 1 };

    int originX() const { return originX_; }
    int originY() const { return originY_; }
    bool relativeDisplay() const { return relativeDisplay_; }
    bool indexDisplay() const { return indexDisplay_; }
    bool ddsRefDisplay() const { return ddsRefDisplay_; }
    bool mixDisplay() const { return mixDisplay_; }
    bool compareDisplay() const { return compareDisplay_; }
    // The colour table is open: index display marks colourTableMarks.
    bool colourTableActive() const { return colourTableActive_; }
    // One flag per colour of the palette the colour table shows.
    const std::vector<bool>& colourTableMarks() const { return colourTableMarks_; }
    vantor::BlendMode blendMode() const { return blendMode_; }
    Content content() const { return content_; }

    // Each setter emits changed() when the value differs.
    void setOrigin(int x, int y);
    void setRelativeDisplay(bool on) { set(relativeDisplay_, on); }
    void setIndexDisplay(bool on) { set(indexDisplay_, on); }
    void setDdsRefDisplay(bool on) { set(ddsRefDisplay_, on); }
    void setMixDisplay(bool on) { set(mixDisplay_, on); }
    void setCompareDisplay(bool on) { set(compareDisplay_, on); }
    void setColourTableActive(bool on) { set(colourTableActive_, on); }
    void setColourTableMarks(std::vector<bool> marks);
    void setBlendMode(vantor::BlendMode mode) { set(blendMode_, mode); }
    void setContent(Content content) { set(content_, content); }

  signals:
    void changed();

  private:
    template <typename T>
    void set(T& field, T value) {
        if (field == value) return;
        field = value;
        emit changed();
    }

    int originX_ = 0;
    int originY_ = 0;
    bool relativeDisplay_ = false;
    bool indexDisplay_ = false;
    bool ddsRefDisplay_ = false;
    bool mixDisplay_ = false;
    bool compareDisplay_ = false;
    bool colourTableActive_ = false;
    std::vector<bool> colourTableMarks_;
    vantor::BlendMode blendMode_ = vantor::kBlendNormal;
    Content content_ = Content::kFrame;
};

}  // namespace vantor::ui
