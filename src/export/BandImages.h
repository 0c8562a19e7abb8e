#pragma once

#include <QImage>

#include <mutex>
#include <vector>

// Images for the bands of a picture that threads draw and encode one after
// another, each handed out again once its band is done: a fresh image per
// band would pay for its memory pages again.
class CBandImages {
public:
    CBandImages(int width, int rows) : m_width(width), m_rows(rows) {}

    // An image of the band size; a null image when memory runs out.
    QImage Take() {
        const std::lock_guard lock(m_mutex);
        if (m_free.empty()) {
            return QImage(m_width, m_rows, QImage::Format_RGB32);
        }
        QImage image = std::move(m_free.back());
        m_free.pop_back();
        return image;
    }

    void Give(QImage&& image) {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(image));
    }

private:
    int m_width;
    int m_rows;
    std::mutex m_mutex;
    std::vector<QImage> m_free;
};
