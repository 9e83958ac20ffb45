#pragma once
// What the window benchmarks on the "db" fixture share: a connection to its server, a company and a
// network of their own, the program's mapping and stock classes, the GUI services with a fake UI and
// every permission, messages on the standard error, the logged company's row with the fields given
// and the company's principal stock location. Each benchmark registers its own windows. (The
// registers' search benchmarks, which open no window, have theirs in registers/tests/AmbienteBench.h.)

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/ui/FakeUiService.h"
#include "stock/Producao.h"
#include "tests/support/TestEnv.h"

namespace qv::estoque::teste {

struct AmbienteJanelasBench {
  using Campos = std::initializer_list<std::pair<const char*, const char*>>;

  // `respostaSim`: what the fake UI answers to every question the benchmark does not queue.
  AmbienteJanelasBench(const qvtest::ServerEnv& servidor, const std::string& nome, int base, Campos empresaLogada,
                bool respostaSim = false)
      : env(servidor), con(servidor, nome), empresa(qvnettest::NovaEmpresa(base)) {
    // The benchmarks keep their environment to the end of the program: the company goes then.
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string& m, const std::string& d) {
      std::fprintf(stderr, "%s %s\n", m.c_str(), d.c_str());
    });
    qv::datamodel::RegistraMapeamento();
    RegistraClassesEstoque();
    qv::core::gui::InstalaServicosGui();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui->defaultAnswer = respostaSim;
    qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    auto& c = con.dao->cdsEmpresa;
    c.Close();
    c.ClearFieldDefs();
    for (const auto& [campo, valor] : empresaLogada) c.AddFieldDef(campo, qv::core::ftString, 20);
    c.CreateDataSet();
    c.Append();
    for (const auto& [campo, valor] : empresaLogada) c.FieldByName(campo).SetValue(qv::core::Variant(valor));
    c.Post();
    Dono("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) VALUES "
         "('BENCH', 'S', " + std::to_string(empresa) + ", 'S')");
  }
  AmbienteJanelasBench(const AmbienteJanelasBench&) = delete;
  AmbienteJanelasBench& operator=(const AmbienteJanelasBench&) = delete;
  ~AmbienteJanelasBench() {
    qv::core::gui::API::FechaAllForms();
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }

  // A statement as the schema owner; the first column of its first row.
  std::string Dono(const std::string& sql) {
    const auto r = qvtest::ownerSql(env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }

  const qvtest::ServerEnv& env;
  qvnettest::ConexaoTeste con;
  int empresa;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

}  // namespace qv::estoque::teste
