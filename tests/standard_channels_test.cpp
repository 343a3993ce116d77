// SPDX-License-Identifier: MIT
// The standard channels' life: start-up binds and links them, close-all
// ends their open lines newest first and never closes the process's streams.
#include "captured_stream.hpp"
#include "console_output/text_writer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace console_output;

TEST(Standard_Channels, StartUpBindsTheStreamsAndLinksNewestFirst) {
    Set_Up_Standard_Channels();
    ASSERT_EQ(Open_Channels, &Standard_Error);
    EXPECT_EQ(Standard_Error.next, &Standard_Output);
    EXPECT_EQ(Standard_Output.next, &Standard_Input);
    EXPECT_EQ(Standard_Input.next, nullptr);
    EXPECT_EQ(Standard_Input.descriptor, 0);
    EXPECT_EQ(Standard_Output.descriptor, 1);
    EXPECT_EQ(Standard_Error.descriptor, 2);
    EXPECT_EQ(Standard_Input.mode, File_Mode::In_File);
    EXPECT_EQ(Standard_Output.mode, File_Mode::Out_File);
    EXPECT_EQ(Standard_Error.mode, File_Mode::Out_File);
    for (const Channel* file : {&Standard_Input, &Standard_Output, &Standard_Error}) {
        EXPECT_EQ(file->Col, 1U);
    }
    Close_All();
    EXPECT_EQ(Open_Channels, nullptr);
    // The process's own streams were left open: an empty write still works.
    EXPECT_NO_THROW(Put(Standard_Output, ""));
    EXPECT_NO_THROW(Put(Standard_Error, ""));
}

// Standard_Error is closed first: when its line cannot be ended, close-all
// stops with Standard_Output still open, and a second close-all ends that.
TEST(Standard_Channels, CloseAllGoesNewestFirstAndResumesAfterAFailure) {
    Set_Up_Standard_Channels();
    Captured_Stream capture = Open_Captured_Stream();
    Captured_Stream unwritable = Open_Unwritable_Stream();
    Standard_Error.descriptor = unwritable.descriptor;
    Standard_Error.Col = 5;
    Standard_Output.descriptor = capture.descriptor;
    Standard_Output.Col = 34;

    EXPECT_THROW(Close_All(), Device_Error);
    EXPECT_EQ(Open_Channels, &Standard_Output);
    EXPECT_EQ(Contents(capture), "");

    Close_All();
    EXPECT_EQ(Open_Channels, nullptr);
    EXPECT_EQ(Contents(capture), "\n");
    EXPECT_EQ(Standard_Output.Col, 1U);
    Close_Captured_Stream(unwritable);
    Close_Captured_Stream(capture);
}

} // namespace
