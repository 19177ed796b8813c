#pragma once
// IBM_OrderTask_Fake: what the AI does to a fake order's portion that the
// staff cannot cook (the fake portion implements it; real portions don't).
class IBM_OrderTask_Fake {
 public:
  virtual ~IBM_OrderTask_Fake() = default;
  virtual void Skip() = 0;
};
