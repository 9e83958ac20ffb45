#pragma once
// TImendes: the client of the outside tax-classification service. For the company and a list of
// products it returns the tax codes and rates to use, and it keeps per-company lists of the
// queries made (access history, products whose rules changed, products it refused). One object
// lives for one user action: created, one operation called, freed.
//
// Every operation but the simulator shares one exchange: the company's section is read again (a
// password saved a moment ago applies at once), the request is POSTed as compact JSON with the
// headers "Login" and "Senha", the request is logged under Imendes/Log/Envio before it is sent and
// the answer under Imendes/Log/Retorno after it came; 200 and 201 count as success. The logs never
// hold the login or the password.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/DateTime.h"

namespace qv::arquivosfiscais {

// ---- request and answer records ----

struct TCabecalho {
  std::string cnpj;
  std::string cnae;
  int crt = 0;
  std::string regimeEspecial;
  int codFaixa = 0;
  std::string regimeTrib;  // empty: not sent
  int amb = 0;
};

struct Tuf {
  std::string Uf;
};

struct TprodutoRegrasFiscais {
  std::string codigo;
  std::string descricao;
  std::string refeicao = "N";
};

struct TJsonEnvio {
  TCabecalho Cabecalho;
  std::vector<Tuf> Uf;
  std::vector<TprodutoRegrasFiscais> Produto;
};

struct TProdutoRetornoRegras {
  std::string CodBarras;
  std::string Ncm;
  std::string Cest;
  std::string CstPisCofinsEntrada;
  std::string CstPisCofinsSaida;
  double PisAliquota = 0;
  double CofinsAliquota = 0;
  std::string NatReceita;
  std::string CstIpiEntrada;
  std::string CstIpiSaida;
  double IpiAliquota = 0;
  std::string IpiEnquadramento;
  double IcmsAliquota = 0;
  std::string CstIcms;  // without the origin digit: "060" arrives as "60"
  std::string Csosn;
  double ReducaoBcIcms = 0;
  std::string CfopEntrada;
  std::string CfopSaida;
};

struct THistoricoAcesso {
  std::string metodo;
  qv::data::DateTime data;
  std::int64_t quantidaderequisicoes = 0;
  std::int64_t quantidadeenvio = 0;
  std::int64_t quantidaderetorno = 0;
  std::string mensagem;
};

struct TProdutosDevolvidos {
  std::string descricao;
  std::string codigo;
  qv::data::DateTime datainclusao;
  qv::data::DateTime datadevolucao;
  std::string motivodevolucao;  // two-letter reason code
  std::int64_t id = 0;          // the key the removal names
};

struct TProdutosAlterados {
  std::string codigo;
  qv::data::DateTime dataultimaconsulta;
  qv::data::DateTime datahouvealteracao;
};

struct TDescricaoProduto {
  std::int64_t codigoimendes = 0;
  std::string descricao;
  std::string ean;
};

struct TProdutosSimulador {
  std::string ean;
  std::int64_t codigoInterno = 0;
  std::int64_t codigoexterno = 0;  // shown by the window, never sent
  std::string descricao;
  double vVenda = 0;
  std::string CSTCSOSN;
  double pICMS = 0;
  double pRedBCICMS = 0;
  double pMVAST = 0;
  double vPautaST = 0;
  std::string ncm;
  double pIPI = 0;
  std::string CSTPISCOFINSEntrada;
  std::string CSTPISCOFINSSaida;
  std::string naturezaReceitaIsentaPISCOFINS;
};

// The accepted codes of one product. Every integer but `codigo` is the key of a row of a code
// table, not the fiscal code itself; 0 means "no code".
struct TAtualizacaoDadosImendes {
  std::int64_t codigo = 0;
  std::int64_t csticms = 0;
  double aliquotaicms = 0;
  double reducaobcicms = 0;
  std::int64_t cfopentrada = 0;
  std::int64_t cfopsaida = 0;
  std::int64_t cstpiscofinsentrada = 0;
  std::int64_t cstpiscofinssaida = 0;
  std::int64_t ncm = 0;
  std::int64_t cest = 0;
  std::int64_t naturezareceita = 0;
};

struct TCadastroClienteRevenda {
  std::string cnpjcpf, nome, fone, email, regimetrib, tipoativ;
};

struct TCadastroCliente {
  std::string cnpjcpf, razaosocial, endereco, numero, bairro, cidade, uf, cep, fone, responsavel, email;
  std::int64_t numerocnpjligadocliente = 0;
  double valorimplantacao = 0;
  double valormensalidade = 0;
  std::string status, regimetrib, tipoatividade, observacao;
  TCadastroClienteRevenda dadosrevenda;
};

// ---- the client ----

// What one exchange needs, read again before each one: the company's section (login, password and
// the header values), the company's CNPJ and state, and the installation's settings (the endpoint,
// the two time-outs, the simulator program).
struct TAcessoImendes {
  std::string endpoint;  // "https://host:port" or, on loopback only, "http://..."
  std::string login;
  std::string senha;
  int regimetributario = 3;
  int faixaenquadramento = 99;
  std::int64_t cnaeauditoria = 0;
  std::string regimeespecial = "N";
  std::string cnpj;  // the company's, digits only
  std::string uf;
  long conexaoMs = 10000;
  long totalMs = 120000;
  std::string simulador;  // the simulator program; empty: not installed
};

class TImendes {
 public:
  using LeAcesso = std::function<TAcessoImendes()>;
  using Relogio = std::function<qv::data::DateTime()>;
  // The simulator's wait: called while polling, so the window keeps painting.
  using Espera = std::function<void()>;
  using Pergunta = std::function<bool(const std::string&)>;

  // Reads the logged company's section and the installation's [Imendes] settings.
  TImendes();
  // Reads what `acesso` gives before each exchange (tests, another company).
  explicit TImendes(LeAcesso acesso);
  ~TImendes();
  TImendes(const TImendes&) = delete;
  TImendes& operator=(const TImendes&) = delete;

  // The RegrasFiscais request, filled by the caller.
  TJsonEnvio JsonEnvio;

  // The section and settings as the next exchange reads them.
  TAcessoImendes Acesso() const { return leAcesso_(); }

  // The local time of the log names (the clock by default).
  void SetRelogio(Relogio r) { relogio_ = std::move(r); }

  // True on 200/201 with "cabecalho"."mensagem" exactly "OK"; appends one record per product code of
  // each group that has a rule. A message other than "OK" lands in pErro; status 500 sets pErro to the
  // fixed text; other statuses leave it alone.
  bool RegrasFiscais(std::vector<TProdutoRetornoRegras>& pProdutoRetornoRegras, std::string& pErro);
  bool DescricaoProduto(const std::string& pNomeDescricaoProduto, std::vector<TDescricaoProduto>& pDescricaoProduto);
  bool HistoricoAcesso(std::vector<THistoricoAcesso>& pHistoricoAcesso);
  // False for an empty list as well.
  bool ProdutosAlterados(std::vector<TProdutosAlterados>& pProdutosAlterados);
  bool ProdutosDevolvidos(std::vector<TProdutosDevolvidos>& pProdutosDevolvidos);
  bool RemoverProdutoDevolvido(std::int64_t pIdProduto);
  bool CadastraClienteImendes(const TCadastroCliente& pDadosCliente);
  // Writes Imendes/Simulador/simulador.json, starts the simulator program with its path and "laudo"
  // and waits up to `limiteSegundos` for simulador.xml.html, calling `espera` between looks; when the
  // report came, `pergunta` is asked whether to open it and `abre` opens it. True when the report
  // exists at the end. No program configured raises the "not installed" error.
  bool SimuladorImendes(const std::vector<TProdutosSimulador>& pProdutosSimulador, const Espera& espera,
                        const Pergunta& pergunta, const std::function<void(const std::string&)>& abre,
                        int limiteSegundos = 60);

  // The answers of the service's operations read into their records, as the operations above read them
  // after the exchange; an answer that is no JSON raises.
  static bool LeRegrasFiscais(const std::string& resposta, std::vector<TProdutoRetornoRegras>& pProdutoRetornoRegras,
                              std::string& pErro);
  static bool LeDescricaoProduto(const std::string& resposta, std::vector<TDescricaoProduto>& pLista);
  static bool LeHistoricoAcesso(const std::string& resposta, std::vector<THistoricoAcesso>& pLista);
  static bool LeProdutosAlterados(const std::string& resposta, std::vector<TProdutosAlterados>& pLista);
  static bool LeProdutosDevolvidos(const std::string& resposta, std::vector<TProdutosDevolvidos>& pLista);

  // The request bodies, as the compact JSON text the exchange sends.
  std::string PreencheJsonRegrasFiscais() const;
  std::string PreencheJsonDescricaoProduto(const std::string& pDescricao) const;
  std::string PreencheJsonHistoricoAcesso() const;
  std::string PreencheJsonProdutosAlterados() const;
  std::string PreencheJsonProdutosDevolvidos() const;
  std::string PreencheJsonProdutoDevolvido(std::int64_t pId) const;
  static std::string PreencheJsonCadastroCliente(const TCadastroCliente& pDadosCliente);
  std::string PreencheJsonSimulador(const std::vector<TProdutosSimulador>& pProdutos) const;

  // Writes the twelve accepted fields of the listed active products in one server batch under
  // "TProduto"; the first record of a product wins. A key 0 never replaces a stored code: those
  // fields are skipped and counted in `pCamposIgnorados`. Any failure drops the batch and is raised.
  static bool AtualizaProdutosDadosImendes(const std::vector<TAtualizacaoDadosImendes>& pAtualizacaoDadosImendes,
                                           int* pCamposIgnorados = nullptr);

  // The last exchange's HTTP status (0 before one).
  long UltimoStatus() const { return ultimoStatus_; }

  static constexpr const char* kSimuladorAusente =
      "O simulador de tributos não está instalado: informe o programa em [Imendes] Simulador de Servicos.ini.";

 private:
  struct Resposta;
  // Runs the exchange; false for a status other than 200/201. The answer's JSON text is kept.
  bool Troca(const std::string& caminho, const std::string& logNome, const std::string& corpo);
  void GravaLog(const char* pasta, const char* prefixo, const std::string& logNome, const std::string& json) const;
  std::string CnpjEmpresa() const;

  LeAcesso leAcesso_;
  Relogio relogio_;
  TAcessoImendes acesso_;  // as read for the last exchange
  long ultimoStatus_ = 0;
  std::string resposta_;   // the last answer's body
};

// The fixed text of a 500 answer.
inline constexpr const char* kImendesErro500 = "Referência de objeto inválida, favor verificar log de retorno";

// An ISO 8601 date-time ("2024-12-16T14:05:09", optional fraction, optional "Z" or offset; an
// offset moves it to UTC); the zero value for anything else.
qv::data::DateTime DataIsoImendes(const std::string& texto);

}  // namespace qv::arquivosfiscais
