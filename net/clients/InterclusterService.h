#pragma once
// InterclusterService: the data-centre calls: all data centres, those of
// this identity (the device, with a social account when both its type and
// token are given), and a change of data centre. Answers go to the caller
// only; the client's server addresses stay those of the settings. A second
// call of an operation while one runs is refused with RUNNING and a warning.
#include <memory>
#include <string>

#include "intercluster/intercluster.pb.h"

#include "net/services/SlottedService.h"

namespace KelvraLib {

class IInterclusterService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;
  virtual ~IInterclusterService() = default;
  virtual void DataCentersList(Handler<intercluster::DataCentersListResponse> callback) = 0;
  virtual void DataCenter(const std::string& socialType,
                          const std::string& socialToken,
                          Handler<intercluster::DataCenterResponse> callback) = 0;
  virtual void ChangeDataCenter(const std::string& dataCenterId,
                                Handler<intercluster::ChangeDataCenterResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class InterclusterService final : public SlottedService, public IInterclusterService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view DataCentersListMethod = "/intercluster/DataCentersList";
  static constexpr std::string_view DataCenterMethod = "/intercluster/DataCenter";
  static constexpr std::string_view ChangeDataCenterMethod = "/intercluster/ChangeDataCenter";

  InterclusterService(Core::Networks::IWebSocket* socket,
                      RequestsWorker* requests,
                      ISession* sessionService,
                      int32_t serviceGroupIndex);

  void DataCentersList(Handler<intercluster::DataCentersListResponse> callback) override;
  void DataCenter(const std::string& socialType,
                  const std::string& socialToken,
                  Handler<intercluster::DataCenterResponse> callback) override;
  void ChangeDataCenter(const std::string& dataCenterId,
                        Handler<intercluster::ChangeDataCenterResponse> callback) override;

  void Notify(IRequest& request) override;
  void Notify(const events::Event&) override {}

 private:
  Handler<intercluster::DataCentersListResponse> list_;
  Handler<intercluster::DataCenterResponse> dataCenter_;
  Handler<intercluster::ChangeDataCenterResponse> change_;
};

}  // namespace KelvraLib::Impl
