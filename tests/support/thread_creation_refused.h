// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pthread.h>

#include <cstddef>

// While it lives, the system refuses every new thread that asks for the default stack (as
// std::thread does): the default stack becomes larger than any address space can hold.
class ThreadCreationRefused {
public:
    ThreadCreationRefused()
    {
        pthread_getattr_default_np(&saved_);
        pthread_attr_t refusing;
        pthread_attr_init(&refusing);
        pthread_attr_setstacksize(&refusing, std::size_t{1} << 52);
        pthread_setattr_default_np(&refusing);
        pthread_attr_destroy(&refusing);
    }
    ~ThreadCreationRefused()
    {
        pthread_setattr_default_np(&saved_);
        pthread_attr_destroy(&saved_);
    }
    ThreadCreationRefused(const ThreadCreationRefused&) = delete;
    ThreadCreationRefused& operator=(const ThreadCreationRefused&) = delete;

private:
    pthread_attr_t saved_;
};
