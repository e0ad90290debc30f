#pragma once
// One thread-local storage slot holding a pointer per thread (null on every new thread).
#include <pthread.h>

class TTls {
public:
    TTls(); // throws os_error "TTls::TTls" when no slot is left
    ~TTls();
    TTls(const TTls&) = delete;
    TTls& operator=(const TTls&) = delete;

    void* Get() const { return pthread_getspecific(m_key); }
    void Set(void* value) { pthread_setspecific(m_key, value); }

private:
    pthread_key_t m_key{};
};
