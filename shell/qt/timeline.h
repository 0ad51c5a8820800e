#pragma once

#include <QSlider>
#include <optional>

namespace vemo {

// The controls' timeline: a slider of the frames 0 to the last kept, with
// the clip's mark drawn across it as a thin line while one is set, where
// the slider's handle would stand at that frame.
class Timeline : public QSlider {
    Q_OBJECT

public:
    explicit Timeline(QWidget* parent = nullptr);

    void setMark(std::optional<int> frame);
    std::optional<int> mark() const { return mark_; }
    // Where the mark's line is drawn, in the timeline's own pixels.
    int markX(int frame) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<int> mark_;
};

}  // namespace vemo
