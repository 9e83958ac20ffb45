#pragma once
// The slip printouts' set-up: an install root of the test's own and the logged company as the
// login leaves it, the beneficiary the slips print.
#include <QTemporaryDir>

#include <filesystem>

#include "finance/boletos/tests/BoletoTeste.h"
#include "platform/os/InstallRoot.h"

namespace qv::finance::boletos::teste {

class ImpressaoBoletoDbTest : public BoletoDbTest {
 protected:
  void SetUp() override {
    BoletoDbTest::SetUp();
    qv::os::InstallRoot::SetCaminho(raiz_.path().toStdString());
    std::filesystem::create_directories(qv::os::InstallRoot::Boleto());
    // The logged company, as the login leaves it: the beneficiary printed on the slips.
    auto& empresa = dao_->cdsEmpresa;
    empresa.Close();
    empresa.ClearFieldDefs();
    const std::pair<const char*, const char*> campos[] = {
        {"RAZAO", "EMPRESA TESTE LTDA"}, {"CNPJ", "11.222.333/0001-81"}, {"ENDERECO", "AV PAULISTA"},
        {"NUMERO", "1000"}, {"BAIRRO", "BELA VISTA"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"}, {"CEP", "01310-100"},
        {"COMPLEMENTO", ""}};
    for (const auto& [nome, valor] : campos) empresa.AddFieldDef(nome, qv::core::ftString, 80);
    empresa.CreateDataSet();
    empresa.Append();
    for (const auto& [nome, valor] : campos) empresa.FieldByName(nome).SetValue(qv::core::Variant(valor));
    empresa.Post();
  }
  void TearDown() override {
    qv::os::InstallRoot::SetCaminho({});
    BoletoDbTest::TearDown();
  }
  QTemporaryDir raiz_;
};

}  // namespace qv::finance::boletos::teste
