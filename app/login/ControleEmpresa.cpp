#include "app/login/ControleEmpresa.h"

#include "app/login/ControleTenancia.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/permissao/Permissao.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Mapeamento.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cctype>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace qv::app {

namespace controleempresa_detail {

std::mutex mutexSelecao;
TControleEmpresa::TSelecionaServidor selecaoServidor;
TControleEmpresa::TRecarregaServidores recargaServidores;

std::string SemMascara(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (std::isalnum(c)) out += static_cast<char>(c);
  return out;
}

bool SelecionaNaSessao(int tenante) {
  auto* sistema = TSistema::Instancia();
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!sistema || !dao) return false;
  return TCarregadorSessao::SetaServidor(tenante, dao->cdsServidor, sistema->Teste(), sistema->ServidorEdicao());
}

bool RecarregaNaSessao() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao && dao->AtualizaServidores();
}

struct PlanoConta {
  const char *codigo, *descricao, *tipo;
  int nivel, pai;
  const char* apuraDre;
};

const PlanoConta kPlanoContas[] = {
    {"1", "RECEBIMENTOS", "E", 1, 0, "N"},
    {"1.01", "RECEITAS OPERACIONAIS", "E", 2, 1, "N"},
    {"1.01.001", "VENDAS EM DINHEIRO", "E", 3, 1, "S"},
    {"1.01.002", "VENDAS EM CARTÃO", "E", 3, 1, "S"},
    {"1.01.003", "VENDAS EM CHEQUE", "E", 3, 1, "S"},
    {"1.01.004", "VENDAS EM DUPLICATAS (NOTAS)", "E", 3, 1, "S"},
    {"1.02", "OUTRAS RECEITAS", "E", 2, 1, "N"},
    {"1.02.001", "JUROS RECEBIDOS", "E", 3, 1, "S"},
    {"2", "PAGAMENTOS", "S", 1, 0, "N"},
    {"2.01", "COMPRA DE MERCADORIAS PARA COMERCIALIZAÇÃO", "S", 2, 2, "N"},
    {"2.01.001", "FORNECEDORES", "S", 3, 2, "S"},
    {"2.01.002", "FRETES", "S", 3, 2, "S"},
    {"2.02", "DESPESAS SOBRE VENDAS", "S", 2, 2, "N"},
    {"2.02.001", "COMISSÕES", "S", 3, 2, "S"},
    {"2.03", "IMPOSTOS", "S", 2, 2, "N"},
    {"2.03.001", "SUPER SIMPLES", "S", 3, 2, "S"},
    {"2.04", "CUSTOS FIXOS", "S", 2, 2, "N"},
    {"3", "TRANSFERÊNCIA", "T", 1, 0, "N"},
    {"3.01", "TRANSFERÊNCIA", "T", 2, 3, "N"},
    {"3.01.001", "TRANSFERÊNCIA", "T", 3, 3, "N"},
};

struct Prazo {
  const char* descricao;
  int formaPagamento, avistaAPrazo;
  std::optional<int> dias, parcelas;
};

const Prazo kPrazos[] = {
    {"DINHEIRO", 1, 0, std::nullopt, std::nullopt},
    {"CARTÃO", 2, 0, std::nullopt, std::nullopt},
    {"CHEQUE", 3, 1, 30, 1},
    {"NOTAS", 4, 1, 30, 1},
};

using qv::core::Variant;

// Fields the mapping table does not know are left out, as a copy by name would.
void Poe(qv::core::TClasseBase& o, const char* campo, Variant valor) {
  if (o.CampoExiste(campo)) o.SetCampo(campo, std::move(valor));
}
Variant Txt(const char* t) { return Variant(std::string(t)); }
Variant Num(std::int64_t n) { return Variant(n); }

std::int64_t Insere(qv::core::TClasseBase& o) {
  o.Insere();
  return o.GetCampo("CODIGO").AsInt64();
}

class TCadastrarEmpresaThread {
 public:
  TIncProgress FIncProgress;
  qv::data::DataSet* FCDSEmpresa = nullptr;
  qv::data::DataSet* FCDSRede = nullptr;
  std::string FNomeRede, FNomeUsuario, FUsuario, FSenha;
  std::string FMsgErro;
  std::int64_t FEmpresa = 0;

  bool Executa() {
    auto* dao = qv::core::TDAOConexao::Instancia();
    if (!dao) {
      FMsgErro = "Sessão não iniciada.";
      return false;
    }
    dao->AbreTransacaoWeb();
    try {
      Cadastra(*dao);
      return true;
    } catch (const qv::core::SilentAbort&) {
      FMsgErro = "O cadastro da empresa não foi confirmado pelo servidor.";
    } catch (const std::exception& e) {
      FMsgErro = e.what();
    } catch (...) {
      FMsgErro = "Erro inesperado no cadastro da empresa.";
    }
    dao->RollbackWeb();
    return false;
  }

 private:
  void Progresso(const char* texto) {
    if (FIncProgress) FIncProgress(texto, false);
  }

  void Cadastra(qv::core::TDAOConexao& dao) {
    auto& cds = *FCDSEmpresa;
    auto* sistema = TSistema::Instancia();
    int tenante = static_cast<int>(cds.FieldByName("TENANTE").AsInteger());
    if (tenante == 0) {
      // The central server, tenant 1, hands out the tenant of a new customer.
      if (!TControleEmpresa::SelecionaServidor(1))
        throw std::runtime_error(std::string(TControleEmpresa::kMsgServidorTenante) + "1");
      TControleTenancia tenancia;
      tenante = tenancia.ObtemCodigoTentancia();
    }
    if (!TControleEmpresa::SelecionaServidor(tenante))
      throw std::runtime_error(TControleEmpresa::kMsgServidorTenante + std::to_string(tenante));

    std::int64_t rede = FCDSRede && FCDSRede->Active() && !FCDSRede->IsEmpty()
                            ? FCDSRede->FieldByName("CODIGO").AsInteger()
                            : 0;
    if (rede == 0) {
      Progresso("Cadastrando Rede!");
      qv::core::TClasseBase r("TRede");
      Poe(r, "DESCRICAO", Variant(FNomeRede));
      rede = Insere(r);
    }
    if (sistema) sistema->SetIDRede(rede);

    Progresso("Cadastrando Empresa!");
    cds.Edit();
    cds.FieldByName("REDE").SetValue(Num(rede));
    cds.FieldByName("TENANTE").SetValue(Num(tenante));
    cds.Post();
    qv::core::TClasseBase empresa("TEmpresa");
    for (int i = 0; i < cds.FieldCount(); ++i) {
      const auto& f = cds.Fields(i);
      if (f.FieldName() != "CODIGO" && f.FieldName() != "NOVA" && f.FieldName() != "REDEGRUPO" && !f.IsNull())
        Poe(empresa, f.FieldName().c_str(), f.Value());
    }
    FEmpresa = Insere(empresa);
    cds.Edit();
    cds.FieldByName("CODIGO").SetValue(Num(FEmpresa));
    cds.Post();
    // The company of a group whose network exists asks to join it; a user of that network accepts.
    if (const auto* grupo = cds.FindField("REDEGRUPO"); grupo && !grupo->IsNull() && grupo->AsInteger() > 0)
      qv::core::GatewaySQL().Executa(
          "INSERT INTO public.rede_adesao (rad_cd_empresa, rad_cd_rede, rad_ds_razao, rad_ds_documento) VALUES (" +
              std::to_string(FEmpresa) + ", " + std::to_string(grupo->AsInteger()) + ", " +
              qv::core::SqlTexto(cds.FieldByName("RAZAO").AsString()) + ", " +
              qv::core::SqlTexto(cds.FieldByName("CNPJ").AsString()) + ")",
          "TEmpresa");
    if (sistema) sistema->SetIDEmpresa(FEmpresa);

    Progresso("Cadastrando Plano de Contas da empresa!");
    for (const auto& p : kPlanoContas) {
      qv::core::TClasseBase o("TPlanoConta");
      Poe(o, "CODIGOPLANO", Txt(p.codigo));
      Poe(o, "DESCRICAO", Txt(p.descricao));
      Poe(o, "TIPO", Txt(p.tipo));
      Poe(o, "NIVEL", Num(p.nivel));
      Poe(o, "PLANOCONTAPAI", Num(p.pai));
      Poe(o, "APURADRE", Txt(p.apuraDre));
      Poe(o, "PERMITEEXCLUIR", Txt("N"));
      Poe(o, "CODEMPRESA", Num(FEmpresa));
      Insere(o);
    }

    Progresso("Cadastrando Local Estoque da empresa!");
    {
      qv::core::TClasseBase o("TLocalEstoque");
      Poe(o, "DESCRICAO", Txt("LOJA"));
      Poe(o, "ATIVO", Txt("S"));
      Poe(o, "PRINCIPAL", Txt("S"));
      Poe(o, "CODEMPRESA", Num(FEmpresa));
      Insere(o);
    }
    Progresso("Cadastrando Conta da empresa!");
    {
      qv::core::TClasseBase o("TConta");
      Poe(o, "DESCRICAO", Txt("PRINCIPAL"));
      Poe(o, "ATIVO", Txt("S"));
      Poe(o, "SALDOATUAL", Variant(0.0));
      Poe(o, "CONTABANCARIA", Txt("N"));
      Poe(o, "GERABOLETO", Txt("N"));
      Poe(o, "CODEMPRESA", Num(FEmpresa));
      Insere(o);
    }
    Progresso("Cadastrando Centro de Custo da empresa!");
    if (qv::core::Mapeamento().ClasseMapeada("TCentroCusto")) {
      qv::core::TClasseBase o("TCentroCusto");
      Poe(o, "DESCRICAO", Txt("GERAL"));
      Poe(o, "ATIVO", Txt("S"));
      Poe(o, "FIXO", Txt("N"));
      Poe(o, "CODEMPRESA", Num(FEmpresa));
      Insere(o);
    }
    Progresso("Cadastrando Prazos da empresa!");
    for (const auto& p : kPrazos) {
      qv::core::TClasseBase o("TPrazo");
      Poe(o, "DESCRICAO", Txt(p.descricao));
      Poe(o, "CODFORMAPAGAMENTO", Num(p.formaPagamento));
      Poe(o, "AVISTAAPRAZO", Num(p.avistaAPrazo));
      if (p.dias) Poe(o, "DIASPRAZO", Num(*p.dias));
      if (p.parcelas) Poe(o, "PARCELASPERMITIDAS", Num(*p.parcelas));
      Poe(o, "PADRAO", Txt("S"));
      Poe(o, "CODEMPRESA", Num(FEmpresa));
      Insere(o);
    }

    Progresso("Cadastrando usuário!");
    qv::core::TClasseBase usuario("TUsuario");
    Poe(usuario, "NOME", Variant(FNomeUsuario));
    Poe(usuario, "LOGIN", Variant(FUsuario));
    Poe(usuario, "CODPERFIL", Num(1));
    Poe(usuario, "CODEMPRESA", Num(FEmpresa));
    Poe(usuario, "STATUS", Txt("S"));
    Poe(usuario, "NIVEL", Num(1));
    Poe(usuario, "IMPLANTACAO", Txt("N"));
    Poe(usuario, "LOGADO", Txt("N"));
    Poe(usuario, "EXCLUIDO", Txt("N"));
    const std::int64_t idUsuario = Insere(usuario);
    Progresso("Cadastrando permissões do usuário!");
    TPermissao::CriaPermissao(idUsuario);

    Progresso("Confirmando cadastro da empresa...!");
    dao.ComiteWeb("TEmpresa");
  }
};

}  // namespace controleempresa_detail

void TControleEmpresa::SetSelecaoServidor(TSelecionaServidor seleciona, TRecarregaServidores recarrega) {
  std::lock_guard lock(controleempresa_detail::mutexSelecao);
  controleempresa_detail::selecaoServidor = std::move(seleciona);
  controleempresa_detail::recargaServidores = std::move(recarrega);
}

bool TControleEmpresa::SelecionaServidor(int tenante) {
  using namespace controleempresa_detail;
  TSelecionaServidor seleciona;
  TRecarregaServidores recarrega;
  {
    std::lock_guard lock(mutexSelecao);
    seleciona = selecaoServidor ? selecaoServidor : SelecionaNaSessao;
    recarrega = recargaServidores ? recargaServidores : RecarregaNaSessao;
  }
  if (seleciona(tenante)) return true;
  return recarrega() && seleciona(tenante);
}

int TControleEmpresa::TipoImpostoDoRegime(const std::string& regime) {
  const std::string r = qv::text::Maiusculas(regime);
  if (r == "LUCRO PRESUMIDO") return 1;
  if (r == "LUCRO REAL") return 2;
  if (r == "SIMPLES NACIONAL") return 3;
  if (r == "MEI") return 4;
  if (r == "PRODUTOR RURAL") return 5;
  return 2;
}

int TServicoEmpresa::PesquisaTenantePorDocumento(const std::string& pDocumento, const std::string& pInscricaoRural) {
  using controleempresa_detail::SemMascara;
  const std::string documento = SemMascara(pDocumento);
  if (documento.empty()) return 0;
  const std::string ir = SemMascara(pInscricaoRural);
  const auto r = ir.empty() ? get("servidor_empresa/documento", {documento})
                            : Pesquisar("servidor_empresa/documento", {documento}, {{"IR", ir}});
  // Only "not found" makes a new company; any other failure stops the search.
  if (r.ResponseCode == 404) return 0;
  qv::core::TControleServidorAntigo::VerificaResposta(r);
  const auto corpo = nlohmann::json::parse(r.BodyAsString, nullptr, false);
  if (!corpo.is_object() || !corpo.contains("tenante"))
    throw std::runtime_error("Resposta inválida do servidor ao pesquisar o tenante da empresa.");
  const auto& t = corpo["tenante"];
  if (t.is_number_integer()) return t.get<int>();
  try {
    return t.is_string() ? std::stoi(t.get<std::string>()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

int TControleEmpresa::PesquisaTenantePorDocumento(const std::string& pDocumento, const std::string& pInscricaoRural) {
  return Servico().PesquisaTenantePorDocumento(pDocumento, pInscricaoRural);
}

int TControleEmpresa::PesquisaTenanteDoGrupo(const std::string& pDocumento, const std::string& pInscricaoRural,
                                             bool pCnpj) {
  // "11.222.333/0001-81" -> "11.222.333": the root with the mask's own dots.
  return PesquisaTenantePorDocumento(pCnpj ? pDocumento.substr(0, 10) : pDocumento, pInscricaoRural);
}

bool TControleEmpresa::Cadastrar(qv::data::DataSet& pCDSEmpresa, qv::data::DataSet& pCDSRede,
                                 const TIncProgress& pIncProgress, const std::string& pSenha,
                                 const std::string& pUsuario, const std::string& pNomeUsuario,
                                 const std::string& pNomeRede) {
  controleempresa_detail::TCadastrarEmpresaThread trabalho;
  trabalho.FIncProgress = pIncProgress;
  trabalho.FCDSEmpresa = &pCDSEmpresa;
  trabalho.FCDSRede = &pCDSRede;
  trabalho.FNomeRede = pNomeRede;
  trabalho.FNomeUsuario = pNomeUsuario;
  trabalho.FUsuario = pUsuario;
  trabalho.FSenha = pSenha;
  // Checked before anything is written: the login refuses a blank password.
  auto vazio = [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; };
  if (vazio(pUsuario) || vazio(pSenha)) throw std::runtime_error("Usuário ou Senha Inválida");

  std::atomic<bool> executando{true};
  bool ok = false;
  // The batch belongs to the worker's thread.
  std::thread worker([&] {
    ok = trabalho.Executa();
    executando = false;
  });
  while (executando) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  worker.join();
  QCoreApplication::processEvents();
  if (!ok) throw std::runtime_error(trabalho.FMsgErro);
  // The server keeps only the hash, so the first password goes through the login resource once
  // the user exists.
  try {
    TControleLogin::DefineSenha(trabalho.FEmpresa, pUsuario, pSenha);
  } catch (const std::exception& e) {
    throw std::runtime_error("Empresa cadastrada, mas a senha do usuário não foi gravada (" + std::string(e.what()) +
                             "). Use \"Esqueci minha senha\" para definir uma.");
  }
  return true;
}

void TControleEmpresa::CriaCamposCadastro(qv::data::DataSet& cds) {
  using namespace qv::data;
  cds.Close();
  cds.ClearFieldDefs();
  struct Def {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  } defs[] = {{"CODIGO", ftInteger, 0},       {"FANTASIA", ftString, 80},     {"RAZAO", ftString, 80},
              {"IE", ftString, 20},           {"IM", ftString, 20},           {"CNPJ", ftString, 60},
              {"ENDERECO", ftString, 80},     {"CEP", ftString, 10},          {"NUMERO", ftString, 60},
              {"COMPLEMENTO", ftString, 60},  {"BAIRRO", ftString, 60},       {"CODMUNICIPIO", ftInteger, 0},
              {"RNTRC", ftInteger, 0},        {"UF", ftString, 2},            {"CIDADE", ftString, 60},
              {"TELEFONE", ftString, 20},     {"TIPOIMPOSTO", ftInteger, 0},  {"REGISTROESTADUAL", ftString, 25},
              {"REDE", ftInteger, 0},         {"EMAIL", ftString, 60},        {"TRIBUTACAOPIS", ftFloat, 0},
              {"TRIBUTACAOCOFINS", ftFloat, 0}, {"RESPONSAVEL", ftString, 60}, {"DATAINCLUSAO", ftDate, 0},
              {"TRANSPORTADORA", ftString, 1}, {"RETAGUARDA", ftString, 1},   {"REPRESENTANTE", ftInteger, 0},
              {"TAF", ftString, 12},          {"TIPOEMPRESA", ftInteger, 0},  {"TENANTE", ftInteger, 0},
              {"IR", ftString, 30},           {"NOVA", ftString, 1},          {"REDEGRUPO", ftInteger, 0}};
  for (const auto& d : defs) cds.AddFieldDef(d.nome, d.tipo, d.tamanho);
  cds.CreateDataSet();
}

void TControleEmpresa::CriaCamposRede(qv::data::DataSet& cds) {
  cds.Close();
  cds.ClearFieldDefs();
  cds.AddFieldDef("CODIGO", qv::data::ftInteger);
  cds.AddFieldDef("DESCRICAO", qv::data::ftString, 100);
  cds.CreateDataSet();
}

}  // namespace qv::app
