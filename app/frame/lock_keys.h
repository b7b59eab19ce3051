#pragma once

#include <bitset>
#include <memory>

#include <QObject>

namespace kestrune {

enum class LockKey { Kana, Caps, Num, Scroll };
constexpr int kLockKeyCount = 4;

/// The keyboard's lock lights, as the X server reports them. Where there is no X keyboard extension all are off.
class LockKeys : public QObject {
    Q_OBJECT

public:
    LockKeys();
    ~LockKeys() override;

    bool IsOn(LockKey key) const { return lit_[static_cast<std::size_t>(key)]; }

signals:
    void Changed();

private:
    struct Server;

    void Read();

    std::unique_ptr<Server> server_;
    std::bitset<kLockKeyCount> lit_;
};

}  // namespace kestrune
