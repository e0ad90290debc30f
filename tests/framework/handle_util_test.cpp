/*
 * Tests the two closing helpers on a real pipe and asks the kernel afterwards whether a descriptor
 * is still open.
 */
#include "framework/handle_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(HandleUtil, ClosesOnlyHandlesAboveZero)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_TRUE(CloseHandleIfValid(fds[0]));
    EXPECT_FALSE(IsOpen(fds[0]));
    EXPECT_FALSE(CloseHandleIfValid(0));
    EXPECT_FALSE(CloseHandleIfValid(-1));
    // Descriptor 0 has to be open when the test starts, or this fails.
    EXPECT_TRUE(IsOpen(0));

    int held = fds[1];
    CloseHeldHandle(held);
    EXPECT_EQ(held, 0);
    EXPECT_FALSE(IsOpen(fds[1]));
    CloseHeldHandle(held); // already clear: stdin stays open
    EXPECT_TRUE(IsOpen(0));
}

} // namespace
