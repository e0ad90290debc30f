/*
 * Ties a pthread key to an object's lifetime, with no destructor for stored pointers.
 */
#include "framework/tls.h"

#include "framework/kernel.h"
#include "platform/sys/last_error.h"

TTls::TTls()
{
    if (const int err = pthread_key_create(&m_key, nullptr); err != 0)
        CKernel::ThrowException(platform::ErrorFromErrno(err), "TTls::TTls");
}

TTls::~TTls()
{
    pthread_key_delete(m_key);
}
