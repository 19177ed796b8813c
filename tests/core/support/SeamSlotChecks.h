#pragma once
// The checks every scene singleton whose record is its seam's slot shares:
// both faces read one record from the moment the service is added, another
// implementer put in the slot (a test fake) hides the service until the
// slot is free again, the service is then found in the scene again, and a
// destroyed service leaves the slot empty.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace CoreGameTest {

template <class Service, class Seam>
void ExpectSitsInTheSeamsSlotOnly(Service& service,
                                  const std::function<std::unique_ptr<Seam>()>& makeFake,
                                  const std::function<void()>& destroyService) {
  Seam* const face = &service;
  EXPECT_EQ(Seam::Instance(), face) << "in the slot once added to the scene";
  EXPECT_EQ(&Service::Instance(), &service);
  {
    const std::unique_ptr<Seam> fake = makeFake();
    Seam::SetInstance(fake.get());
    EXPECT_EQ(Seam::Instance(), fake.get());
    EXPECT_FALSE(Service::IsAlive()) << "another implementer is no record of the service";
    Seam::SetInstance(nullptr);
  }
  EXPECT_EQ(Seam::Instance(), nullptr);
  EXPECT_EQ(&Service::Instance(), &service) << "found in the scene again";
  EXPECT_EQ(Seam::Instance(), face);

  destroyService();
  EXPECT_EQ(Seam::Instance(), nullptr);
  EXPECT_FALSE(Service::IsAlive());
}

}  // namespace CoreGameTest
