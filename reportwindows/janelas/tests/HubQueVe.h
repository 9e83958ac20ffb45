#pragma once
// A report hub in front of another: each report a dialog hands over is shown to `aoMostrar` first,
// then passed on. It stands as the dialogs' hub while it lives. For what a test or a benchmark sees
// of the reports a run hands over (how many, when, over which rows).
#include "reports/framework/Relatorio.h"
#include "reports/framework/Visualizador.h"

#include <functional>
#include <string>
#include <utility>

namespace qvreltest {

class HubQueVe : public qv::reports::IHubRelatorio {
 public:
  HubQueVe(qv::reports::IHubRelatorio& hub, std::function<void(qv::reports::TRelatorio&)> aoMostrar)
      : hub_(hub), aoMostrar_(std::move(aoMostrar)) {
    qv::reports::SetHubRelatorio(this);
  }
  ~HubQueVe() override { qv::reports::SetHubRelatorio(&hub_); }
  HubQueVe(const HubQueVe&) = delete;
  HubQueVe& operator=(const HubQueVe&) = delete;

  void PrintReport(const std::string& nome, qv::reports::TRelatorio r) override {
    aoMostrar_(r);
    hub_.PrintReport(nome, std::move(r));
  }
  void PrintReportPdf(const std::string& nome, const QByteArray& pdf) override { hub_.PrintReportPdf(nome, pdf); }
  void PrintReport(const std::string& nome, QWidget* w) override { hub_.PrintReport(nome, w); }
  void LimpaReport() override { hub_.LimpaReport(); }
  bool MostraRelatorio() const override { return hub_.MostraRelatorio(); }
  bool Gerando() const override { return hub_.Gerando(); }

 private:
  qv::reports::IHubRelatorio& hub_;
  std::function<void(qv::reports::TRelatorio&)> aoMostrar_;
};

}  // namespace qvreltest
