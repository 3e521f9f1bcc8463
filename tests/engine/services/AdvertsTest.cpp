/*
 * Checks that the local advert service records each request but presents nothing until it is
 * initialized, and that the process-wide instance can be swapped and put back.
 */
#include "engine/services/Adverts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::InterstitialService;
using engine::LocalInterstitialService;
using Request = LocalInterstitialService::Request;

TEST(LocalInterstitialService, RecordsRequestsAndShowsOnlyOnceInitialized) {
    LocalInterstitialService service;
    int presented = 0;
    service.SetPresenter([&] { ++presented; });

    // Asked for too early: the request is recorded, as the list at the end shows, but nothing is
    // shown or counted.
    service.ShowInterstitial();
    EXPECT_FALSE(service.IsLoaded());
    EXPECT_EQ(service.ShownCount(), 0);

    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_TRUE(service.IsLoaded());
    service.ShowInterstitial();
    service.ShowInterstitial();
    EXPECT_EQ(service.ShownCount(), 2);
    EXPECT_EQ(presented, 2);
    EXPECT_EQ(service.Requests(),
              (std::vector<Request>{Request::ShowInterstitial, Request::Initialize,
                                    Request::ShowInterstitial, Request::ShowInterstitial}));
}

TEST(InterstitialService, InstanceIsTheStandInUntilReplaced) {
    // The instance is shared by the whole process, so the test starts and ends by restoring the
    // default.
    InterstitialService::Replace(nullptr);
    EXPECT_EQ(&InterstitialService::Instance(), &InterstitialService::Instance());
    EXPECT_NE(dynamic_cast<LocalInterstitialService*>(&InterstitialService::Instance()), nullptr);

    auto mine = std::make_shared<LocalInterstitialService>();
    InterstitialService::Replace(mine);
    InterstitialService::Instance().Initialize();
    InterstitialService::Instance().ShowInterstitial();
    EXPECT_EQ(mine->ShownCount(), 1);

    InterstitialService::Replace(nullptr);
    // Initialize went to the replacement, so the restored default is still uninitialized.
    EXPECT_FALSE(InterstitialService::Instance().IsInitialized());
}

}  // namespace
