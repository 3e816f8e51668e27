#pragma once
// A window test whose company keeps serial numbers: the option is on for the
// test and off again after it, over any fixture of the window tests.

template <class Base>
class ZQWithSerialMode : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->app().IsSerialMode = 1;
    }
    void TearDown() override
    {
        if (!this->IsSkipped())
            this->app().IsSerialMode = 0;
        Base::TearDown();
    }
};
