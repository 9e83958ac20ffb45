// A load list's MDF-e built by a program that links no widget library, against the local application
// server and PostgreSQL: a load list of four orders (two with an authorised NF-e, one with none, one
// whose NF-e is not authorised) under its driver, on the company's vehicle from São Paulo to
// Curitiba, becomes a new manifest that is saved, read back, signed and validated against the MDF-e
// schema. The golden file holds the signed manifest's text (the run's clock, random code, key and
// signature masked); the values it carries are checked against the MDF-e layout's groups.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ClasseBase.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/tests/MotorMDFeTestUtil.h"
#include "fiscal/mdfe/envio/tests/MDFeEnvioFixture.h"
#include "fiscal/mdfe/modelo/tests/MDFeEmTexto.h"
#include "fleet/mdfe/MDFeRomaneio.h"
#include "fleet/records/Romaneio.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "tests/support/DocumentoEmTexto.h"

namespace qv::frota::teste {
namespace {

using qv::data::Variant;

class MDFeRomaneioTest : public qv::mdfe::teste::MDFeEnvioTest {
 protected:
  void SetUp() override {
    MDFeEnvioTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesRomaneio();
    e_ = std::to_string(empresa_);
    Executa("UPDATE pessoa SET pes_fl_funcionario = 'S' WHERE pes_cd_pessoa = " + motorista_.AsString());
    qv::core::TClasseBase c("TPessoa");
    c.SetCampo("NOME", Variant("CLIENTE ROMANEIO"));
    c.SetCampo("CODEMPRESA", Variant(empresa_));
    c.SetCampo("REDE", Variant(empresa_));
    c.SetCampo("TIPOPESSOA", Variant("J"));
    c.Insere();
    cliente_ = c.GetCampo("CODIGO").AsString();
    // The test company is a network of its own, as the fixture's people are.
    Executa("INSERT INTO rota (rot_cd_empresa, rot_cd_rede, rot_ds_rota) VALUES (" + e_ + ", " + e_ + ", 'ROTA NORTE')");
    rota_ = Valor("SELECT max(rot_cd_rota) FROM rota WHERE rot_cd_empresa = " + e_);
  }
  void TearDown() override {
    if (dao_) {
      for (const std::string& sql :
           {"DELETE FROM romaneio_pedido WHERE rop_cd_romaneio IN (SELECT rom_cd_romaneio FROM romaneio WHERE "
            "rom_cd_empresa = " + e_ + ")",
            "DELETE FROM romaneio WHERE rom_cd_empresa = " + e_, "DELETE FROM pedido WHERE ped_cd_empresa = " + e_,
            "DELETE FROM rota WHERE rot_cd_empresa = " + e_, "DELETE FROM pessoa WHERE pes_cd_pessoa = " + cliente_}) {
        try {
          Executa(sql);
        } catch (...) {
        }
      }
    }
    MDFeEnvioTest::TearDown();
  }
  // The company's NF-e of this number, with a key of the company's own and this status.
  std::string NFe(int numero, const char* status) {
    std::string chave = "352612" + qv::text::SoDigitos(dao_->CampoEmpresa("CNPJ")) + "55001";
    const std::string n = std::to_string(numero);
    chave += std::string(9 - n.size(), '0') + n + "1" + std::string(8 - n.size(), '0') + n;
    int dv = 0;
    EXPECT_TRUE(qv::text::DigitoChave(chave, dv));
    chave += std::to_string(dv);
    Executa("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
            "nfe_ds_chaveacesso, nfe_fl_status) VALUES (" + e_ + ", " + n + ", 1, 55, 1, '" + chave + "', '" + status +
            "')");
    codigoNFe_ = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
    return chave;
  }
  // A normal order of the client on the route, its document the last NF-e made (or none).
  std::string Pedido(int numero, bool comNFe) {
    Executa("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_cd_vendedor, "
            "ped_dt_emissao, ped_fl_status, ped_fl_statusfinanceiro, ped_vl_valorbruto, ped_vl_valorliquido, "
            "ped_cd_tipodocumento, ped_cd_coddocumento, ped_cd_rota) VALUES (" + e_ + ", " + std::to_string(numero) +
            ", " + cliente_ + ", " + cliente_ + ", current_date, 'N', 'N', 10, 10, " + (comNFe ? "1, " : "0, ") +
            (comNFe ? codigoNFe_ : std::string("NULL")) + ", " + rota_ + ")");
    return Valor("SELECT max(ped_cd_pedido) FROM pedido WHERE ped_cd_empresa = " + e_ +
                 " AND ped_cd_numeropedido = " + std::to_string(numero));
  }
  // An open load list of these orders, driven by `motorista` (empty: none), of this value and weight.
  std::unique_ptr<TRomaneio> Romaneio(const std::vector<std::string>& pedidos, const std::string& motorista) {
    Executa("INSERT INTO romaneio (rom_cd_empresa, rom_cd_numeroromaneio, rom_ds_descricao, rom_dt_emissao, "
            "rom_fl_status, rom_cd_rota, rom_cd_motorista, rom_vl_valortotal, rom_vl_pesototal) VALUES (" + e_ +
            ", 7, ' Romaneio Ref. Pedido(s): 101, 102, 103, 104', now(), 'A', " + rota_ + ", " +
            (motorista.empty() ? std::string("NULL") : motorista) + ", 1234.56, 875.5)");
    const std::string codigo = Valor("SELECT max(rom_cd_romaneio) FROM romaneio WHERE rom_cd_empresa = " + e_);
    for (const auto& p : pedidos)
      Executa("INSERT INTO romaneio_pedido (rop_cd_romaneio, rop_cd_pedido) VALUES (" + codigo + ", " + p + ")");
    auto r = std::make_unique<TRomaneio>();
    EXPECT_TRUE(r->Read(codigo));
    return r;
  }
  static qv::mdfe::PadroesNovoMDFe Padroes() {
    return qv::mdfe::LePadroesNovoMDFe([](int) { return std::optional<std::pair<int, int>>(std::pair{1, 1}); });
  }

  std::string e_, cliente_, rota_, codigoNFe_;
};

TEST_F(MDFeRomaneioTest, ALoadListBecomesARoadManifestOfItsDriverAndItsOrdersAuthorisedNFe) {
  const std::string k101 = NFe(501, "A");
  const auto p101 = Pedido(101, true);
  const std::string k102 = NFe(502, "A");
  const auto p102 = Pedido(102, true);
  const auto p103 = Pedido(103, false);
  NFe(504, "N");
  const auto p104 = Pedido(104, true);
  const auto romaneio = Romaneio({p101, p102, p103, p104}, motorista_.AsString());

  TMDFeRomaneio m;
  MontaMDFeRomaneio(*romaneio, {veiculo_, 3550308, 4106902}, Padroes(), m);
  EXPECT_EQ(m.pedidosSemNFe, (std::vector<std::int64_t>{103, 104})) << "no NF-e, and an NF-e not authorised";
  const auto lido = qv::mdfe::GravaNovoMDFe(m.mdfe->cdsDados, m.mdfe->Listas());
  ASSERT_NE(lido, nullptr);
  EXPECT_EQ(lido->NFe.size(), 2u);

  // Signed and validated as the driver signs and validates, against the MDF-e 3.00 schema.
  ::mdfe::TMotorMDFe motor;
  ::mdfe::teste::ConfigurarComponente(motor);
  const auto ctx = qv::mdfe::ContextoDaEmpresa(qv::mdfe::OpcoesXmlDaEmpresa(false));
  qv::mdfe::AplicaOpcoesXml(motor.Configuracoes(), ctx.xml);
  auto& doc = motor.Manifestos().Add();
  qv::mdfe::PreencheMDFe(*lido, doc.MDFe(), ctx);
  try {
    doc.Assinar();
    doc.Validar();
  } catch (const std::exception& e) {
    FAIL() << e.what() << "\n" << doc.ErroValidacaoCompleto();
  }
  const std::string xml = doc.XMLOriginal();
  // By the MDF-e layout: a road manifest (modal 1) of an issuer carrying its own cargo (tpEmit 2),
  // loaded in São Paulo (UFIni SP, cMunCarrega) and unloaded in Curitiba (UFFim PR), the vehicle's
  // plate and the load list's driver in the road group, the two authorised NF-e under the unloading
  // town, and the totals: two NF-e, the load list's value and its weight in kilograms (cUnid 01).
  for (const std::string& trecho : std::vector<std::string>{
           "<tpEmit>2</tpEmit>", "<modal>1</modal>", "<UFIni>SP</UFIni>", "<UFFim>PR</UFFim>",
        "<cMunCarrega>3550308</cMunCarrega>", "<placa>ABC1D23</placa>", "<xNome>JOAO DA ESTRADA</xNome>",
        "<CPF>12345678909</CPF>", "<cMunDescarga>4106902</cMunDescarga>", "<chNFe>" + k101 + "</chNFe>",
        "<chNFe>" + k102 + "</chNFe>", "<qNFe>2</qNFe>", "<vCarga>1234.56</vCarga>", "<cUnid>01</cUnid>",
        "<qCarga>875.5000</qCarga>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho;
  qvtest::ComparaComGolden(QV_FROTA_MDFE_DATA, "mdfe-romaneio.txt", qv::mdfe::teste::MDFeEmTexto(xml));
}

TEST_F(MDFeRomaneioTest, WhatTheManifestCannotGoWithoutIsNamedAndNothingIsSaved) {
  const auto semMotorista = Romaneio({Pedido(201, false)}, "");
  TMDFeRomaneio m;
  auto erro = [&](const TRomaneio& r, const PercursoMDFeRomaneio& p) {
    try {
      MontaMDFeRomaneio(r, p, Padroes(), m);
    } catch (const std::exception& e) {
      // The message, without the line break AppError ends it with before its (empty) detail.
      return std::string(qv::text::Apara(e.what()));
    }
    return std::string();
  };
  EXPECT_EQ(erro(*semMotorista, {veiculo_, 3550308, 4106902}),
            "O romaneio não tem motorista: informe o motorista do romaneio para gerar o MDF-e.");
  Executa("DELETE FROM romaneio_pedido WHERE rop_cd_romaneio IN (SELECT rom_cd_romaneio FROM romaneio WHERE "
          "rom_cd_empresa = " + e_ + ")");
  Executa("DELETE FROM romaneio WHERE rom_cd_empresa = " + e_);
  const auto semNFe = Romaneio({Pedido(202, false)}, motorista_.AsString());
  EXPECT_EQ(erro(*semNFe, {veiculo_, 3550308, 4106902}),
            "Nenhum pedido do romaneio tem NF-e autorizada: o MDF-e precisa de ao menos uma NF-e.");
  const std::string pedidos[] = {"Informe o veículo do MDF-e do romaneio.",
                                 "Informe o município de carregamento do MDF-e do romaneio.",
                                 "Informe o município de descarregamento do MDF-e do romaneio."};
  EXPECT_EQ(erro(*semNFe, {Variant(), 3550308, 4106902}), pedidos[0]);
  EXPECT_EQ(erro(*semNFe, {veiculo_, 0, 4106902}), pedidos[1]);
  EXPECT_EQ(erro(*semNFe, {veiculo_, 3550308, 0}), pedidos[2]);
  EXPECT_EQ(Valor("SELECT count(*) FROM mdfe WHERE mdf_cd_empresa = " + e_), "0");
}

}  // namespace
}  // namespace qv::frota::teste
