#pragma once
// The slip printouts' set-up: an install root of the test's own and the logged company as the
// login leaves it, the beneficiary the slips print.
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

#include "finance/boletos/tests/BoletoTeste.h"
#include "finance/boletos/tests/EmpresaTeste.h"
#include "platform/os/InstallRoot.h"

namespace qv::finance::boletos::teste {

// A PDF's text as pdftotext lays it out.
inline std::string TextoPdf(const std::filesystem::path& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), "-"});
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

class ImpressaoBoletoDbTest : public BoletoDbTest {
 protected:
  void SetUp() override {
    BoletoDbTest::SetUp();
    qv::os::InstallRoot::SetCaminho(raiz_.path().toStdString());
    std::filesystem::create_directories(qv::os::InstallRoot::Boleto());
    EmpresaDosBoletos(*dao_);
  }
  void TearDown() override {
    qv::os::InstallRoot::SetCaminho({});
    BoletoDbTest::TearDown();
  }
  QTemporaryDir raiz_;
};

}  // namespace qv::finance::boletos::teste
