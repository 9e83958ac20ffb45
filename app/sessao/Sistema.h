#pragma once
// TSistema: the one session of the program. It is made by the opening, before anything talks to
// the application server, and holds the server in use, the logged company, user and workstation,
// the mapping table and the version data of the update check; the login fills most of it.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/net/Servidor.h"
#include "core/net/Sessao.h"

namespace qv::datamodel {
class TMapeamento;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::app {

class TSistema : public qv::core::ISessao {
 public:
  // `argumentos` are the program's command-line arguments without the program's own path.
  explicit TSistema(std::vector<std::string> argumentos = {});
  ~TSistema() override;
  TSistema(const TSistema&) = delete;
  TSistema& operator=(const TSistema&) = delete;

  // The program-wide session; nullptr before the opening made one. Not owned.
  static TSistema* Instancia();
  static void SetInstancia(TSistema* sistema);

  // ---- ISessao ----
  std::string SecaoID() const override;
  void SetSecaoID(const std::string& id) override;
  const qv::core::TServidor& Servidor() const override { return FServidor; }
  std::int64_t IDEmpresa() const override { return FIDEmpresa; }
  std::int64_t IDRede() const override { return FIDRede; }
  std::int64_t IDUsuario() const override { return FIDUsuario; }
  std::int64_t IDmaquina() const override { return FIDmaquina; }
  bool Teste() const override { return FTeste; }

  // ---- the rest of the session ----
  const std::shared_ptr<const qv::datamodel::TMapeamento>& ListaDasClasses() const { return FListaDasClasses; }
  void SetServidor(qv::core::TServidor s) { FServidor = std::move(s); }
  qv::core::TServidor& ServidorEdicao() { return FServidor; }
  bool GeraLogBanco() const { return FGeraLogBanco; }
  void SetGeraLogBanco(bool v);
  const std::string& VersaoEXE() const { return FVersaoEXE; }
  bool AtualizacaoBetaDisponivel() const { return FAtualizacaoBetaDisponivel; }
  void SetAtualizacaoBetaDisponivel(bool v) { FAtualizacaoBetaDisponivel = v; }
  const std::string& VersaoEXEDisponivel() const { return FVersaoEXEDisponivel; }
  void SetVersaoEXEDisponivel(std::string v) { FVersaoEXEDisponivel = std::move(v); }

  void SetIDUsuario(std::int64_t v) { FIDUsuario = v; }
  std::int64_t IDFuncionario() const { return FIDFuncionario; }
  void SetIDFuncionario(std::int64_t v) { FIDFuncionario = v; }
  const std::shared_ptr<qv::core::TClasseBase>& Usuario() const { return FUsuario; }
  void SetUsuario(std::shared_ptr<qv::core::TClasseBase> u);
  void SetIDEmpresa(std::int64_t v) { FIDEmpresa = v; }
  void SetIDRede(std::int64_t v) { FIDRede = v; }
  const std::string& EmpresaNome() const { return FEmpresaNome; }
  void SetEmpresaNome(std::string v) { FEmpresaNome = std::move(v); }
  const std::string& EmpresaCNPJ() const { return FEmpresaCNPJ; }
  void SetEmpresaCNPJ(std::string v) { FEmpresaCNPJ = std::move(v); }
  const std::string& EmpresaUF() const { return FEmpresaUF; }
  void SetEmpresaUF(std::string v) { FEmpresaUF = std::move(v); }
  int TipoImposto() const { return FTipoImposto; }
  void SetTipoImposto(int v) { FTipoImposto = v; }
  double AliquotaPis() const { return FAliquotaPis; }
  void SetAliquotaPis(double v) { FAliquotaPis = v; }
  double AliquotaCofins() const { return FAliquotaCofins; }
  void SetAliquotaCofins(double v) { FAliquotaCofins = v; }
  void SetIDmaquina(std::int64_t v) { FIDmaquina = v; }
  const std::string& NomeMaquina() const { return FNomeMaquina; }
  void SetNomeMaquina(std::string v) { FNomeMaquina = std::move(v); }
  const std::string& NomeComputador() const { return FNomeComputador; }
  void SetNomeComputador(std::string v) { FNomeComputador = std::move(v); }
  // The tax files generated on worker threads, counted by kind: a second run of a kind may start
  // while the first goes on (the window asks first), and the close question warns until the last
  // one ended. A thread counts itself in when it starts and out when it ends.
  enum class TArquivoFiscal { Sintegra, SpedFiscal, SpedContribuicao };
  void GeracaoIniciada(TArquivoFiscal tipo);
  void GeracaoTerminada(TArquivoFiscal tipo);
  int Geracoes(TArquivoFiscal tipo) const;
  int GeracoesEmAndamento() const;
  bool GerandoSintegra() const { return Geracoes(TArquivoFiscal::Sintegra) > 0; }
  bool GerandoSpedFiscal() const { return Geracoes(TArquivoFiscal::SpedFiscal) > 0; }
  bool GerandoSpedContribuicao() const { return Geracoes(TArquivoFiscal::SpedContribuicao) > 0; }
  const std::string& TokenAcessoTray() const { return FTokenAcessoTray; }
  void SetTokenAcessoTray(std::string v) { FTokenAcessoTray = std::move(v); }

  // The logged company is one of the maker's own: its CNPJ, punctuation included, is the maker's
  // root, "/", any branch and the maker's check digits. Root and digits are settings
  // ([Mervo] CNPJRAIZ and CNPJDV of Conf/Sistema.ini).
  bool IsMervo() const;

  // Texts of Conf/ptbr.ini, section "1046": the Portuguese texts of the window library's own
  // captions.
  static const std::vector<std::pair<const char*, const char*>>& TextosPtBr();

 private:
  void Inicializa(const std::vector<std::string>& argumentos);
  void CriaPastas();
  void CarregaVersaoEXE();

  mutable std::mutex mutexSecao_;
  std::string FSecaoID;
  std::shared_ptr<const qv::datamodel::TMapeamento> FListaDasClasses;
  qv::core::TServidor FServidor;
  bool FTeste = false;
  bool FGeraLogBanco = false;
  std::string FVersaoEXE;
  bool FAtualizacaoBetaDisponivel = false;
  std::string FVersaoEXEDisponivel;
  std::int64_t FIDUsuario = 0;
  std::int64_t FIDFuncionario = 0;
  std::shared_ptr<qv::core::TClasseBase> FUsuario;
  std::int64_t FIDEmpresa = 0;
  std::int64_t FIDRede = 0;
  std::string FEmpresaNome;
  std::string FEmpresaCNPJ;
  std::string FEmpresaUF;
  int FTipoImposto = 0;
  double FAliquotaPis = 0;
  double FAliquotaCofins = 0;
  std::int64_t FIDmaquina = 0;
  std::string FNomeMaquina;
  std::string FNomeComputador;
  std::array<std::atomic<int>, 3> FGeracoes{};
  std::string FTokenAcessoTray;
  std::string FCnpjMervoRaiz;
  std::string FCnpjMervoDV;
};

}  // namespace qv::app
