#pragma once
// The church tests on the "db" fixture: the register fixture (a company and network of the test's
// own) with the church's classes, a scripted message service, the finance settings an offering
// type names, and the church's rows removed with the company.

#include <memory>
#include <string>
#include <type_traits>

#include "church/records/Igreja.h"
#include "core/data/tests/GatewayGravador.h"
#include "finance/Financeiro.h"
#include "platform/ui/FakeUiService.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::igreja::teste {

// Notes every statement and counts the batches sent.
class ContaLotes : public qv::core::teste::GatewayGravador {
 public:
  bool ComiteWeb(std::string_view c) override {
    ++lotes;
    return GatewayGravador::ComiteWeb(c);
  }
  int lotes = 0;
};

template <class Base>
class IgrejaDb : public Base {
 protected:
  using Base::dao_;
  using Base::empresa_;
  using Base::rede_;
  using Base::Executa;
  using Base::Valor;

  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    qv::finance::RegistraClassesFinanceiro();
    RegistraClassesIgreja();
    // The window fixture brings its own scripted service.
    if constexpr (std::is_same_v<Base, qv::registers::teste::RegistersDbTest>) {
      auto ui = std::make_unique<qv::ui::FakeUiService>();
      uiIgreja_ = ui.get();
      uiAnterior_ = qv::ui::setService(std::move(ui));
    }
  }

  void TearDown() override {
    if (dao_) {
      try {
        for (auto r : {empresa_, empresa_ + 1}) {
          const std::string e = std::to_string(r);
          auto troca = this->TrocaEmpresa(r);
          Executa({"DELETE FROM conta_movimento WHERE com_cd_empresa = " + e,
                   "DELETE FROM cartao WHERE car_cd_empresa = " + e,
                   "DELETE FROM contribuicao WHERE con_cd_empresa = " + e,
                   "DELETE FROM membro WHERE mem_cd_empresa = " + e,
                   "DELETE FROM atividade WHERE ati_cd_empresa = " + e,
                   "DELETE FROM tipo_oferta WHERE tip_cd_empresa = " + e,
                   "DELETE FROM administradora WHERE adm_cd_empresa = " + e,
                   "DELETE FROM conta WHERE con_cd_empresa = " + e,
                   "DELETE FROM centro_custo WHERE cec_cd_empresa = " + e,
                   "DELETE FROM plano_conta WHERE plc_cd_empresa = " + e});
        }
      } catch (...) {
      }
    }
    if (uiIgreja_) qv::ui::setService(std::move(uiAnterior_));
    Base::TearDown();
  }

  // A second company of the test's own, in a network of its own (removed with it).
  void OutraEmpresa() {
    auto troca = this->TrocaRede(rede_ + 1);
    Executa({qvnettest::InsereRede(rede_ + 1),
             "INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
                 std::to_string(empresa_ + 1) + ", 'OUTRA', 'OUTRA', '11222333000181', " + std::to_string(rede_ + 1) +
                 ") ON CONFLICT DO NOTHING"});
  }

  std::string Owner(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*this->env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }

  // The three settings an offering type names, of the logged company.
  struct Financeiro {
    std::int64_t plano = 0, centro = 0, conta = 0;
  };
  Financeiro Financas() {
    const std::string e = std::to_string(qv::core::EmpresaLogada());
    Financeiro f;
    f.conta = std::stoll(Owner("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA IGREJA', "
                               "'S', " + e + ") RETURNING con_cd_conta"));
    f.centro = std::stoll(Owner("INSERT INTO centro_custo (cec_ds_centro_custo, cec_cd_empresa) VALUES ('IGREJA', " + e +
                                ") RETURNING cec_cd_centro_custo"));
    f.plano = std::stoll(Owner("INSERT INTO plano_conta (plc_ds_plano_conta, plc_ds_codigo_plano, plc_fl_tipo, "
                               "plc_cd_empresa) VALUES ('DIZIMOS E OFERTAS', '1.01', 'E', " + e +
                               ") RETURNING plc_cd_plano_conta"));
    return f;
  }

  std::int64_t TipoOferta(const std::string& descricao, const Financeiro& f) {
    TTipoOferta t;
    t.SetCampo("DESCRICAO", descricao);
    t.SetCampo("CODPLANOCONTAS", f.plano);
    t.SetCampo("CODCENTROCUSTO", f.centro);
    t.SetCampo("CODCONTA", f.conta);
    t.Insere();
    // The table numbers the key.
    return std::stoll(Valor("SELECT max(tip_cd_tipo_oferta) FROM tipo_oferta WHERE tip_cd_empresa = " +
                            std::to_string(qv::core::EmpresaLogada())));
  }

  std::int64_t Atividade(const std::string& descricao) {
    TAtividade a;
    a.SetCampo("DESCRICAO", descricao);
    a.Insere();
    return std::stoll(Valor("SELECT max(ati_cd_atividade) FROM atividade WHERE ati_cd_empresa = " +
                            std::to_string(qv::core::EmpresaLogada())));
  }

  qv::ui::FakeUiService* uiIgreja_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
};

using IgrejaDbTest = IgrejaDb<qv::registers::teste::RegistersDbTest>;

}  // namespace qv::igreja::teste
