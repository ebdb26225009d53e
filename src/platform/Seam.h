// One replaceable implementation of a platform facility, with the fallback it returns to
#pragma once

#include <functional>
#include <utility>

namespace kf::platform {

// The program calls the seam; main() installs the desktop's implementation and tests install
// recorders. Replacing with an empty function puts the fallback back.
template <class Signature> class Seam
{
public:
    using Handler = std::function<Signature>;

    explicit Seam(Handler fallback) : m_fallback(fallback), m_current(std::move(fallback)) {}

    template <class... Args> decltype(auto) operator()(Args &&...args) const
    {
        return m_current(std::forward<Args>(args)...);
    }

    // Installs `next` and returns what was installed before.
    Handler replace(Handler next)
    {
        Handler previous = std::move(m_current);
        m_current = next ? std::move(next) : m_fallback;
        return previous;
    }

private:
    Handler m_fallback;
    Handler m_current;
};

} // namespace kf::platform
