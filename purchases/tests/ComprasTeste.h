#pragma once
// The purchases' company as the login leaves it (São Paulo, normal regime, PIS 1,65 % and COFINS
// 7,6 %), a buyer, the two products ready to leave by NF-e, and an inbound invoice whose items are
// to be passed on by a transfer NF-e: the windows' tests and the builders' tests with no window
// start from the same rows, so both paths can be held to one golden note.
#include <string>

#include "purchases/tests/NotaEntradaTeste.h"
#include "reports/Consulta.h"

namespace qv::compras::teste {

class ComprasDbTest : public NotaEntradaDbTest {
 protected:
  void SetUp() override {
    NotaEntradaDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    e_ = std::to_string(empresa_);
    auto& e = dao_->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    for (const char* c : {"TIPOIMPOSTO", "UF", "CNPJ", "CODIGOEXTERNO", "TIPOEMPRESA", "TRIBUTACAOPIS", "TRIBUTACAOCOFINS",
                          "REMOVEICMSBCPISCOFINS"})
      e.AddFieldDef(c, qv::core::ftString, 20);
    e.CreateDataSet();
    e.Append();
    for (auto [c, v] : {std::pair{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", "11222333000181"}, {"CODIGOEXTERNO", "1"},
                        {"TIPOEMPRESA", "0"}, {"TRIBUTACAOPIS", "1,65"}, {"TRIBUTACAOCOFINS", "7,6"},
                        {"REMOVEICMSBCPISCOFINS", "N"}})
      e.FieldByName(c).SetValue(Variant(v));
    e.Post();
    Owner("INSERT INTO empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) VALUES (" + e_ +
          ", 'COMPRADORA LTDA', 'COMPRADORA', '11.222.333/0001-81', " + std::to_string(sessao_->IDRede()) +
          ") ON CONFLICT DO NOTHING");
    base_ = empresa_ % 1000000 * 10;
    Owner("UPDATE pessoa SET pes_fl_fornecedor = 'S', pes_ds_email = 'vendas@fornecedor.test', pes_cd_rede = " +
          std::to_string(sessao_->IDRede()) + ", pes_cd_empresa = " + e_ + " WHERE pes_cd_pessoa = " +
          std::to_string(fornecedor_));
    // Active, as the register writes its people: the person class of the registers looks up active ones only.
    comprador_ = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, pes_fl_ativo, "
                       "pes_cd_rede) VALUES ('COMPRADOR', " + std::to_string(base_ + 1) + ", 'S', 'S', " +
                       std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
    Owner("UPDATE pessoa SET pes_cd_empresa = " + e_ + " WHERE pes_cd_pessoa = " + comprador_);
    for (auto [p, codigo, custo] : {std::tuple{a_, base_ + 2, 10.5}, std::tuple{b_, base_ + 3, 1.333}})
      Owner("UPDATE produto SET pro_fl_ativo = 'S', pro_cd_codigo_externo = " + std::to_string(codigo) +
            ", pro_vl_custo = " + qv::text::NumeroGeral(custo) + ", pro_cd_rede = " + std::to_string(sessao_->IDRede()) +
            ", pro_cd_unidademedidasaida = 1, pro_cd_origemcstsaida = 1, pro_cd_cstsaida = 1, pro_cd_csosn = 1, "
            "pro_vl_aliquotaicms = 18, pro_cd_cstpissaida = 1, pro_cd_cstcofinssaida = 1 WHERE pro_cd_produto = " +
            std::to_string(p));
  }
  void TearDown() override {
    qv::reports::TConsulta::SetFonteAmbiente({});
    NotaEntradaDbTest::TearDown();
  }

  // The inbound invoice 4321 (rice 3, beans 2; rice's tax unit 12 to one), the series' number 10 in
  // use and the branch the goods go to; the branch's key.
  std::string TransferenciaPreparada() {
    Owner("UPDATE produto SET pro_cd_unidadetributada = 3, pro_vl_quantidadetributada = 12 WHERE pro_cd_produto = " +
          std::to_string(a_));
    // The series is in use: the note takes the next number without the numbering dialog.
    Owner("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
          "VALUES (" + e_ + ", 2, 55, 1, 10)");
    const auto cliente = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede, "
                               "pes_cd_empresa) VALUES ('FILIAL DESTINO', " + std::to_string(base_ + 5) + ", 'S', " +
                               std::to_string(sessao_->IDRede()) + ", " + e_ + ") RETURNING pes_cd_pessoa");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + cliente + ", 'RUA B', 2, 'CENTRO', 'SP', true)");
    Item(1, a_, 3);
    Item(2, b_, 2);
    nota_ = Insere();
    return cliente;
  }

  std::string e_, comprador_;
  std::int64_t base_ = 0, nota_ = 0;
};

}  // namespace qv::compras::teste
