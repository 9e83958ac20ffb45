#pragma once
// A trip ready for its CT-e: the sender and recipient (clients; the sender lives in the delivery
// town), the collection and delivery towns as the cached municipalities' file names them, and trips
// with goods and NF-e. The trip window's test (on the window's base) and the CT-e's test with no
// window (on the records' base) start from the same rows, so both are held to one golden CT-e.
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/DocumentoEmTexto.h"
#include "fleet/records/ControleViagens.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

namespace qv::frota {

// What differs from run to run in a trip's CT-e: the keys the fixture rows took (the parties, the
// towns, the company), the user and the version.
inline const std::set<std::string>& CamposDaExecucaoCTe() {
  static const std::set<std::string> campos = {
      "CODIGO", "CODEMPRESA", "CODREMETENTE", "CODEXREMETENTE", "CODDESTINATARIO",
      "CODEXDESTINATARIO", "CODMUNINI", "CODMUNFIM", "CODMUNICIPIOREMETENTE",
      "CODCONTROLEVIAGENS", "USUARIO", "VERSAO"};
  return campos;
}

// The CT-e's header and lists as text, in the order the window's tabs show them.
inline std::string CTeEmTexto(qv::data::DataSet& dados, qv::data::DataSet& nf, qv::data::DataSet& nfe,
                              qv::data::DataSet& outros, qv::data::DataSet& pesos, qv::data::DataSet& despesas) {
  using qvtest::LinhasEmTexto;
  const auto& m = CamposDaExecucaoCTe();
  // The number and series are the CT-e window's as it opens on a new one (its numbering dialog):
  // the build leaves them to whoever opens or sends the CT-e.
  return LinhasEmTexto("cte", dados, m, {"NUMERO", "SERIE"}) + LinhasEmTexto("nf", nf, m) + LinhasEmTexto("nfe", nfe, m) +
         LinhasEmTexto("outros", outros, m) + LinhasEmTexto("peso", pesos, m) + LinhasEmTexto("despesa", despesas, m);
}

template <class Base>
class ViagemCTeDb : public Base {
 protected:
  using Base::Executa;
  using Base::Pessoa;
  using Base::Valor;
  using Base::env_;
  using Base::municipio_;

  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    coleta_ = municipio_;
    entrega_ = municipio_ + 1;
    qvtest::ownerSql(*env_, "INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio) VALUES (" +
                                std::to_string(entrega_) + ", 'ES', 'OUTRO MUNICIPIO') ON CONFLICT DO NOTHING");
    // The municipalities as the cached file lists them: the names shown are the file's.
    qv::data::DataSet m;
    m.AddFieldDef("CODIGO", qv::core::ftInteger);
    m.AddFieldDef("UF", qv::core::ftString, 2);
    m.AddFieldDef("NOME", qv::core::ftString, 60);
    m.AddFieldDef("ESTADO", qv::core::ftString, 60);
    m.CreateDataSet();
    m.AppendRecords({{qv::data::Variant(coleta_), qv::data::Variant("ES"), qv::data::Variant("VITORIA DO ARQUIVO"), qv::data::Variant("ESPIRITO SANTO")},
                     {qv::data::Variant(entrega_), qv::data::Variant("ES"), qv::data::Variant("SERRA DO ARQUIVO"), qv::data::Variant("ESPIRITO SANTO")}});
    std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
    cache_ = qv::os::InstallRoot::Auxiliares() / "MUNICIPIO.XML";
    m.SaveToFile(cache_);

    remetente_ = Pessoa("REMETENTE ZEBU", "pes_fl_cliente");
    destinatario_ = Pessoa("DESTINATARIO SA", "pes_fl_cliente");
    motorista_ = Pessoa("MOTORISTA JOSE", "pes_fl_funcionario");
    // The sender lives in the delivery town: picking it asks before replacing the collection one.
    qvtest::ownerSql(*env_, "INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, "
                            "end_ds_bairro, end_ds_uf, end_cd_municipio, end_fl_endereco_principal) VALUES (" +
                                remetente_ + ", 'RUA A', 1, 'CENTRO', 'ES', " + std::to_string(entrega_) + ", true)");
  }

  void TearDown() override {
    qv::reports::TConsulta::SetFonteAmbiente({});
    std::error_code ec;
    if (!cache_.empty()) std::filesystem::remove(cache_, ec);
    Base::TearDown();
  }

  // A trip of freight 500 and weight `peso` carrying goods A (10 and 2, unit 1) and B (5, unit 3), B
  // first when `bPrimeiro`, with two NF-e (100,00 of 12,5 kg and 50,00 of 25 kg).
  std::int64_t ViagemComCarga(const char* peso, bool bPrimeiro) {
    const auto codigo = Viagem("500.00");
    const std::string c = std::to_string(codigo);
    const std::string a = "(" + c + ", 'A', 10, 1)", b = "(" + c + ", 'B', 5, 3)";
    Executa({"UPDATE controleviagens SET con_vl_frete = 500, con_vl_peso = " + std::string(peso) +
                 " WHERE con_cd_controleviagens = " + c,
             "INSERT INTO controleviagens_mercadoria (cme_cd_controleviagens, cme_ds_nomeproduto, cme_vl_quantidade, "
             "cme_cd_unidademedida) VALUES " + (bPrimeiro ? b + ", " + a : a + ", " + b) + ", (" + c + ", 'A', 2, 1)",
             "INSERT INTO controleviagens_nfe (vfe_cd_controleviagens, vfe_ds_chave, vfe_vl_totalnf, vfe_vl_peso) "
             "VALUES (" + c + ", '32261211222333000181550010000000011000000011', 100, 12.5), (" + c +
                 ", '32261211222333000181550010000000021000000029', 50, 25)"});
    return codigo;
  }
  std::string Externo(const char* tabela, const char* coluna, const char* chave, const std::string& valor) {
    return Valor(std::string("SELECT ") + coluna + " FROM " + tabela + " WHERE " + chave + " = " + valor);
  }
  std::string PessoaExterno(const std::string& p) {
    return Externo("pessoa", "pes_cd_codigo_externo", "pes_cd_pessoa", p);
  }
  // A stored trip of today for the recipient (the fixture's when empty), of `total`, with no items.
  std::int64_t Viagem(const char* total, const std::string& destinatario = {}) {
    TControleViagens v;
    v.SetCampo("DATA", qv::data::Variant(qv::data::Date::Hoje()));
    v.SetCampo("DATAPPREVISTA", qv::data::Variant(qv::data::Date::Hoje()));
    v.SetCampo("TOTAL", qv::data::Variant(*qv::data::Currency::Parse(total)));
    v.SetCampo("CODREMETENTE", qv::data::Variant(std::stoll(remetente_)));
    v.SetCampo("CODDESTINATARIO", qv::data::Variant(std::stoll(destinatario.empty() ? destinatario_ : destinatario)));
    v.SetCampo("PESO", qv::data::Variant(10.0));
    v.SetCampo("CODMUNINI", coleta_);
    v.SetCampo("CODMUNFIM", entrega_);
    v.SetCampo("MERCADORIAPROPRIA", "N");
    return controleviagens::Grava(v, {}, true);
  }

  std::int64_t coleta_ = 0, entrega_ = 0;
  std::string remetente_, destinatario_, motorista_;
  std::filesystem::path cache_;
};

}  // namespace qv::frota
