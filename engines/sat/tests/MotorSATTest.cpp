// The SAT component against the device stand-in, loaded with dlopen as a maker's library is: the
// binding, the arguments each function receives, the answers as bytes, the command frame with its
// session check and recovery, and the coupons it decodes and files.
#include "engines/sat/MotorSAT.h"

#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/sat/SATDinamico.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

using namespace sat;
namespace fs = std::filesystem;

// The bare 44-digit key, without the "CFe" that CancelarUltimaVenda is given in front of it. Its
// digits 2406 and 11222333000181 agree with the month and CNPJ folders expected in the sale test,
// so changing the key means changing those too.
const std::string kChave = "35240611222333000181599000001020001234567891";

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows up later
// as a failed comparison. Binary mode keeps CR and LF as they are, which the byte-for-byte checks
// need.
std::string Ler(const std::string& arq) {
  std::ifstream in(arq, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the command's own exit code, or -1 when it did not end by exiting, for example when a
// signal killed it. A program that is not installed makes the shell answer 127, so a check against
// 0 fails instead of passing unnoticed.
int ExecutarComando(const std::string& cmd) {
  const int r = std::system((cmd + " >/dev/null 2>&1").c_str());
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// The stand-in's control entry points, reached as a test reaches any export.
class Dispositivo {
 public:
  // Opening a library the process already has loaded gives the same instance, so what is
  // programmed here is what the component's own load of that file sees. The reset comes last
  // because it goes through a pointer resolved just above; tests that compare the whole call list
  // need it to start empty.
  explicit Dispositivo(const char* arquivo) : h_(dlopen(arquivo, RTLD_NOW | RTLD_LOCAL)) {
    reiniciar = Sym<void (*)()>("qvsat_reiniciar");
    programar = Sym<void (*)(const char*, const char*)>("qvsat_programar");
    estranha = Sym<void (*)(int)>("qvsat_sessao_estranha");
    camposStatus = Sym<void (*)(int)>("qvsat_campos_status");
    chamadas = Sym<int (*)()>("qvsat_chamadas");
    funcao = Sym<const char* (*)(int)>("qvsat_chamada_funcao");
    nArgs = Sym<int (*)(int)>("qvsat_chamada_argumentos");
    arg = Sym<const char* (*)(int, int)>("qvsat_chamada_argumento");
    reiniciar();
  }
  // Drops this object's reference to the library. The function pointers below must not be used
  // afterwards.
  ~Dispositivo() { dlclose(h_); }

  // The last call of `nome`: its arguments as received.
  std::vector<std::string> Argumentos(const std::string& nome) const {
    // Searches from the newest call back, so a function called twice gives its latest arguments. A
    // function that was never called gives an empty list, which the test without session checking
    // uses to prove that no query was sent.
    for (int i = chamadas() - 1; i >= 0; --i)
      if (nome == funcao(i)) {
        std::vector<std::string> a;
        // Each argument is copied into a string, so the result does not depend on how long the
        // device keeps its buffers.
        for (int j = 0; j < nArgs(i); ++j) a.emplace_back(arg(i, j));
        return a;
      }
    return {};
  }
  // Names in the order of the calls, oldest first. Comparing the whole list also proves that
  // nothing else reached the device.
  std::vector<std::string> Funcoes() const {
    std::vector<std::string> f;
    for (int i = 0; i < chamadas(); ++i) f.emplace_back(funcao(i));
    return f;
  }

  // Filled in by the constructor and valid while h_ stays open.
  void (*reiniciar)();
  void (*programar)(const char*, const char*);
  void (*estranha)(int);
  void (*camposStatus)(int);
  int (*chamadas)();
  const char* (*funcao)(int);
  int (*nArgs)(int);
  const char* (*arg)(int, int);

 private:
  // F is the sole statement of the signature, and the cast checks nothing: it must match the
  // exported function exactly. It reads h_, which the constructor's initialiser has set before its
  // body runs.
  template <class F>
  F Sym(const char* nome) {
    return reinterpret_cast<F>(dlsym(h_, nome));
  }
  void* h_;
};

// Turns a failure into text that can be compared. The fixed text for no error makes a missing
// exception fail visibly, and lets a test assert that nothing was thrown. An exception not derived
// from std::exception passes through to the test framework.
std::string Erro(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nenhum erro)";
}

class SATComDispositivo : public testing::Test {
 protected:
  // The folder carries the test's name, so tests of this fixture do not see each other's files.
  void SetUp() override {
    pasta = ssltest::PastaTemp() + "/sat-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run would otherwise satisfy the checks that a coupon was saved.
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    sat.SetModelo(satDinamico_cdecl);
    sat.SetNomeDLL(QV_SAT_FALSO);
    // Each request gets a new code: codigo1, codigo2 and so on. The number in a received argument
    // therefore tells which request produced it, and pedidosCodigo tells how many there were.
    sat.OnGetcodigoDeAtivacao = [this](std::string& c) { c = "codigo" + std::to_string(++pedidosCodigo); };
    sat.OnGravarLog = [this](const std::string& l, bool&) { log.push_back(l); };
  }

  // Fixes the session numbers of the next commands, in order. Once the list runs out the handler
  // leaves n as the component passed it. Calling this again installs a new handler that starts
  // from its own first number.
  void Sessoes(std::vector<int> numeros) {
    // The handler owns its copy of the numbers and its position, so it outlives this call; mutable
    // is what lets the position advance between sessions.
    sat.OnGetNumeroSessao = [this, numeros, i = std::size_t(0)](int& n) mutable {
      if (i < numeros.size()) n = numeros[i++];
    };
  }

  // Matches a whole line, leading blanks included. Tests that look for a fragment search the log
  // themselves.
  bool Registrou(const std::string& linha) const { return std::find(log.begin(), log.end(), linha) != log.end(); }

  // A fixture coupon signed over infCFe with the tests' certificate, as a device signs it.
  std::string Assinado(const std::string& nome) {
    const auto& c = ssltest::Padrao();
    dfe::TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetSSLDgst(TSSLDgst::dgstSHA256);
    ssl.SetDadosPFX(c.pfx);
    ssl.SetSenha(c.senha);
    // Left beside the coupon for xmlsec1, which is told to trust this certificate when it verifies
    // the filed XML.
    ssltest::GravarArquivo(pasta + "/cert.pem", c.certPem);
    // The file name decides the root element to sign: "cfe-canc-0.08.xml" is signed as CFeCanc,
    // "cfe-0.07-mercadorias.xml" as CFe. A new cancellation fixture must keep "canc" in its name.
    const bool canc = nome.find("canc") != std::string::npos;
    const std::string assinado =
        ssl.Assinar(Ler(std::string(QV_SAT_DADOS) + "/" + nome), canc ? "CFeCanc" : "CFe", "infCFe");
    // Written to disk because a programmed answer names the file in its {base64:...} part. The
    // returned text serves the comparison with what the component files.
    ssltest::GravarArquivo(pasta + "/assinado-" + nome, assinado);
    return assinado;
  }

  // Declared before sat, so it is built first and destroyed last: the library stays open here for
  // as long as the component exists.
  Dispositivo dispositivo{QV_SAT_FALSO};
  TMotorSAT sat;
  std::string pasta;
  int pedidosCodigo = 0;
  std::vector<std::string> log;
};

TEST(SATNomeDLL, PastaOuVazioLevaSATDLLENomeFicaAparado) {
  TMotorSAT sat;
  // Never written reads back empty, whereas writing an empty name below gives "SAT.DLL". The
  // default is applied by the setter, not by the getter.
  EXPECT_EQ(sat.NomeDLL(), "");
  const std::pair<const char*, const char*> casos[] = {{"/opt/sat/", "/opt/sat/SAT.DLL"},
                                                       {" /opt/sat/libsat.so ", "/opt/sat/libsat.so"},
                                                       {"", "SAT.DLL"},
                                                       {"C:\\SAT\\", "C:\\SAT\\SAT.DLL"}};
  for (const auto& [valor, esperado] : casos) {
    sat.SetNomeDLL(valor);
    EXPECT_EQ(sat.NomeDLL(), esperado) << valor;
  }
}

TEST(SATNomeDLL, NuncaEscritoFalhaNomeandoAPrimeiraFuncao) {
  TMotorSAT sat;
  sat.SetModelo(satDinamico_cdecl);
  // The text ends right after "Biblioteca: " because no name was ever written. AssociarAssinatura
  // is the one named since it is the first function to be bound.
  EXPECT_EQ(Erro([&] { sat.Inicializar(); }), "Erro ao carregar a função: AssociarAssinatura na Biblioteca: ");
  EXPECT_FALSE(sat.Inicializado());
}

TEST(SATNomeDLL, PastaInexistenteFalhaAntesDeCarregar) {
  TMotorSAT sat;
  sat.SetModelo(satDinamico_stdcall);
  sat.SetNomeDLL("/nao/existe/libsat.so");
  // The message is about the file, not about a function as in the test above, so the path is
  // checked before any binding.
  EXPECT_EQ(Erro([&] { sat.Inicializar(); }), "Arquivo não encontrado: /nao/existe/libsat.so");
  EXPECT_EQ(sat.ModeloStr(), "Emulador_SAT_Dinamico");
}

TEST(SATModelo, SemBackEndNadaInicializaEComandoNaoInicializadoDeixaOcupadoDesligado) {
  TMotorSAT sat;
  EXPECT_EQ(sat.ModeloStr(), "Não Definido");
  EXPECT_EQ(Erro([&] { sat.Inicializar(); }), "Modelo de SAT não definido");
  int mudancas = 0;
  sat.OnAguardandoRespostaChange = [&](TMotorSAT&) { ++mudancas; };
  // The refusal comes before the busy flag is touched: it stays down and its change handler is not
  // called at all.
  EXPECT_EQ(Erro([&] { sat.ConsultarSAT(); }), "MotorSAT não foi inicializado corretamente");
  EXPECT_FALSE(sat.AguardandoResposta());
  EXPECT_EQ(mudancas, 0);
  // This model is refused by SetModelo itself, without waiting for Inicializar.
  EXPECT_EQ(Erro([&] { sat.SetModelo(mfe_Integrador_XML); }), "Componente Integrador não atribuído a MotorSAT");
}

// The back-end's binding seen from inside: the order, and a second binding after a release.
class Gravador : public TSATDinamico_cdecl {
 public:
  using TSATDinamico_cdecl::TSATDinamico_cdecl;
  // Records the name before passing the request on, so a function whose binding fails is still
  // listed.
  void BindDLLFunction(const std::string& nome, void*& endereco) override {
    nomes.push_back(nome);
    TSATDinamico_cdecl::BindDLLFunction(nome, endereco);
  }
  std::vector<std::string> nomes;
};

TEST_F(SATComDispositivo, LigaAsFuncoesNaOrdemEDeNovoDepoisDeDesInicializar) {
  // Built over the fixture's component but driven directly, so that the bindings are counted apart
  // from those sat makes later with its own back-end.
  Gravador g(sat);
  g.Inicializar();
  // The first fifteen are in alphabetical order; ConsultarUltimaSessaoFiscal stands apart at the
  // end, and it is the one a library may lack.
  const std::vector<std::string> ordem = {"AssociarAssinatura",
                                          "AtivarSAT",
                                          "AtualizarSoftwareSAT",
                                          "BloquearSAT",
                                          "CancelarUltimaVenda",
                                          "ComunicarCertificadoICPBRASIL",
                                          "ConfigurarInterfaceDeRede",
                                          "ConsultarNumeroSessao",
                                          "ConsultarSAT",
                                          "ConsultarStatusOperacional",
                                          "DesbloquearSAT",
                                          "EnviarDadosVenda",
                                          "ExtrairLogs",
                                          "TesteFimAFim",
                                          "TrocarCodigoDeAtivacao",
                                          "ConsultarUltimaSessaoFiscal"};
  EXPECT_EQ(g.nomes, ordem);
  g.DesInicializar();
  g.Inicializar();
  // Two rounds of sixteen names. Had the release kept the old addresses and skipped the binding,
  // the count would still be 16.
  EXPECT_EQ(g.nomes.size(), 32u);
  // Called on the back-end and not through sat, so no session number was drawn, and the answer's
  // first field starts with 0.
  EXPECT_EQ(g.ConsultarSAT().substr(0, 1), "0");

  sat.Inicializar();
  sat.ConsultarSAT();
  sat.DesInicializar();
  // Once released, the component refuses commands just as if it had never been initialised;
  // Inicializar makes it usable again.
  EXPECT_EQ(Erro([&] { sat.ConsultarSAT(); }), "MotorSAT não foi inicializado corretamente");
  sat.Inicializar();
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta().codigoDeRetorno, 8000);
  EXPECT_TRUE(Registrou("MotorSAT.DesInicializado"));
}

TEST(SATBibliotecaIncompleta, SemADecimaSextaInicializaESoEssaFalha) {
  Dispositivo d(QV_SAT_FALSO_SEM_ULTIMA);
  TMotorSAT sat;
  sat.SetModelo(satDinamico_cdecl);
  sat.SetNomeDLL(QV_SAT_FALSO_SEM_ULTIMA);
  // Inicializar succeeds although one function is absent. The error appears when that function is
  // called, naming both the function and the library.
  sat.Inicializar();
  EXPECT_EQ(Erro([&] { sat.ConsultarUltimaSessaoFiscal(); }),
            std::string("Erro ao carregar a função: ConsultarUltimaSessaoFiscal na Biblioteca: ") +
                QV_SAT_FALSO_SEM_ULTIMA);
  EXPECT_FALSE(sat.AguardandoResposta());
  // A failed command must leave the component ready: the busy flag is down again and the next
  // command gets its answer.
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta().codigoDeRetorno, 8000);
}

TEST(SATBibliotecaIncompleta, SemUmaObrigatoriaNaoInicializa) {
  Dispositivo d(QV_SAT_FALSO_SEM_BLOQUEAR);
  TMotorSAT sat;
  sat.SetModelo(satDinamico_cdecl);
  sat.SetNomeDLL(QV_SAT_FALSO_SEM_BLOQUEAR);
  // BloquearSAT is the fourth name bound. Its absence stops the initialisation, unlike that of the
  // sixteenth, and the component stays uninitialised.
  EXPECT_EQ(Erro([&] { sat.Inicializar(); }),
            std::string("Erro ao carregar a função: BloquearSAT na Biblioteca: ") + QV_SAT_FALSO_SEM_BLOQUEAR);
  EXPECT_FALSE(sat.Inicializado());
}

// Every function's arguments, as the device received them.
TEST_F(SATComDispositivo, CadaFuncaoRecebeSeusArgumentosNaOrdem) {
  sat.Inicializar();
  // One number for each of the sixteen commands below, so the first argument received also proves
  // the order in which they ran.
  Sessoes({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26});
  sat.AssociarAssinatura("11.222.333/0001-81", "ASSINATURA");
  sat.AtivarSAT(1, "11.222.333/0001-81", 35);
  sat.AtualizarSoftwareSAT();
  sat.BloquearSAT();
  // The XML goes in without a declaration and reaches the device with one in front.
  // EnviarDadosVenda below already has its declaration and must not receive a second, while
  // TesteFimAFim sends its text untouched.
  sat.CancelarUltimaVenda("CFe" + kChave, "<CFeCanc/>");
  sat.ComunicarCertificadoICPBRASIL("CERT");
  sat.ConfigurarInterfaceDeRede("<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan></config>");
  sat.ConsultarNumeroSessao(77);
  sat.ConsultarSAT();
  sat.ConsultarStatusOperacional();
  sat.DesbloquearSAT();
  sat.EnviarDadosVenda("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe/>");
  std::string logs;
  sat.ExtrairLogs(logs);
  sat.TesteFimAFim("<CFe/>");
  // An empty first argument makes the component use its own activation code, here codigo14. The
  // new code is given once and reaches the device twice.
  sat.TrocarCodigoDeAtivacao("", 1, "novo123");
  sat.ConsultarUltimaSessaoFiscal();

  using V = std::vector<std::string>;
  // The session number comes first in every row. The activation code follows it, except in
  // ConsultarSAT, which carries none, and in AtivarSAT, where the subcommand comes between them.
  // That is why sixteen calls use up codigo1 to codigo15. The CNPJ arrives as digits alone,
  // although it was given with punctuation.
  const std::pair<const char*, V> tabela[] = {
      {"AssociarAssinatura", V{"11", "codigo1", "11222333000181", "ASSINATURA"}},
      {"AtivarSAT", V{"12", "1", "codigo2", "11222333000181", "35"}},
      {"AtualizarSoftwareSAT", V{"13", "codigo3"}},
      {"BloquearSAT", V{"14", "codigo4"}},
      {"CancelarUltimaVenda",
       V{"15", "codigo5", "CFe" + kChave, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc/>"}},
      {"ComunicarCertificadoICPBRASIL", V{"16", "codigo6", "CERT"}},
      {"ConfigurarInterfaceDeRede",
       V{"17", "codigo7", "<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan></config>"}},
      {"ConsultarNumeroSessao", V{"18", "codigo8", "77"}},
      {"ConsultarSAT", V{"19"}},
      {"ConsultarStatusOperacional", V{"20", "codigo9"}},
      {"DesbloquearSAT", V{"21", "codigo10"}},
      {"EnviarDadosVenda", V{"22", "codigo11", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe/>"}},
      {"ExtrairLogs", V{"23", "codigo12"}},
      {"TesteFimAFim", V{"24", "codigo13", "<CFe/>"}},
      {"TrocarCodigoDeAtivacao", V{"25", "codigo14", "1", "novo123", "novo123"}},
      {"ConsultarUltimaSessaoFiscal", V{"26", "codigo15"}},
  };
  for (const auto& [funcao, args] : tabela) EXPECT_EQ(dispositivo.Argumentos(funcao), args) << funcao;
  // Asked anew for every call that carries it, and never kept.
  EXPECT_EQ(pedidosCodigo, 15);
  // Reading the property is a request too and moves the counter on to 16, so the check of the
  // fifteen requests has to come before it.
  EXPECT_EQ(sat.codigoDeAtivacao(), "codigo16");
  // A new activation code must not reach the log in any line; the masked command line checked next
  // shows what is written in its place.
  for (const auto& l : log) EXPECT_EQ(l.find("novo123"), std::string::npos) << l;
  EXPECT_TRUE(Registrou("NumeroSessao: 25 - Comando: TrocarCodigoDeAtivacao( ******, 1, ****** )"));
}

TEST_F(SATComDispositivo, TrocarCodigoComPrimeiroCodigoDadoOMandaComoVeio) {
  sat.Inicializar();
  sat.TrocarCodigoDeAtivacao("emergencia", 2, "novo");
  // Argument 0 is the session and argument 1 the activation code. A first code that is given
  // replaces the component's own.
  EXPECT_EQ(dispositivo.Argumentos("TrocarCodigoDeAtivacao")[1], "emergencia");
}

TEST_F(SATComDispositivo, RespostasSaoCopiadasInteirasEmSuaPaginaDeCodigo) {
  sat.Inicializar();
  // Three megabytes of bytes give four of Base64.
  std::string grande(3 * 1024 * 1024, '\0');
  // Since 7 is odd, i * 7 cut to one byte runs through all 256 values, zero included, so a copy
  // that stopped at a zero byte or damaged high bytes would show.
  for (std::size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7);
  ssltest::GravarArquivo(pasta + "/grande.bin", grande);
  dispositivo.programar("ConsultarSAT", ("{sessao}|08000|0000|ok|0||{base64:" + pasta + "/grande.bin}").c_str());
  sat.ConsultarSAT();
  ASSERT_EQ(sat.Resposta().RetornoLst.size(), 7u);
  EXPECT_EQ(sat.Resposta().RetornoLst[6].size(), 4u * 1024 * 1024);
  EXPECT_EQ(DFeSSLUtil::DecodeBase64(sat.Resposta().RetornoLst[6]), grande);

  // This answer reads back as empty text, and the "ok" message of the previous call must not
  // survive it.
  dispositivo.programar("ConsultarSAT", "{nulo}");
  EXPECT_EQ(sat.ConsultarSAT(), "");
  EXPECT_EQ(sat.Resposta().mensagemRetorno, "");

  // The accented texts come in code page 1252 and must equal this source's UTF-8 literals, so the
  // component has to convert them.
  dispositivo.programar("ConsultarSAT", "{cp1252}{sessao}|08000|0000|Operação|0|Situação");
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta().mensagemRetorno, "Operação");
  EXPECT_EQ(sat.Resposta().mensagemSEFAZ, "Situação");

  // From here the answer is already UTF-8 and must be taken as it comes; converting it again would
  // spoil the accents.
  sat.Config().SetEhUTF8(true);
  dispositivo.programar("ConsultarSAT", "{sessao}|08000|0000|Operação|0|Situação");
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta().mensagemRetorno, "Operação");
}

TEST(SATResposta, CamposComESemCodigoDeErro) {
  struct Caso {
    const char* resposta;
    int sessao, retorno, erro;
    const char* mensagem;
    int sefaz;
    const char* mensagemSefaz;
  };
  // The third field is an error code when it is exactly four digits: "1234" gives 1234 and the
  // message follows it. "12AB" and "12345" are taken as the message itself, and the later fields
  // move one place forward, so "Erro" is read as the SEFAZ code, giving 0, and "1" as its message.
  // An answer of four fields is too short to split: the whole text becomes the message. Blanks
  // around a SEFAZ message are trimmed.
  const Caso casos[] = {
      {"123456|06000|0000|Emitido com sucesso|0000|Autorizado|PD94", 123456, 6000, 0, "Emitido com sucesso", 0,
       "Autorizado"},
      {"7|10000|Resposta com Sucesso.|0|OK", 7, 10000, 0, "Resposta com Sucesso.", 0, "OK"},
      {"7|06001|12AB|Erro|1|x", 7, 6001, 0, "12AB", 0, "1"},
      {"7|06001|12345|Erro|1|x", 7, 6001, 0, "12345", 0, "1"},
      {"7|10000|Msg|0", 7, 10000, 0, "7|10000|Msg|0", 0, ""},
      {"7|06000|1234|Mensagem|15| Autorizado ", 7, 6000, 1234, "Mensagem", 15, "Autorizado"},
      {"", 0, 0, 0, "", 0, ""},
  };
  for (const Caso& c : casos) {
    TSATResposta r;
    r.SetRetornoStr(c.resposta);
    EXPECT_EQ(r.numeroSessao, c.sessao) << c.resposta;
    EXPECT_EQ(r.codigoDeRetorno, c.retorno) << c.resposta;
    EXPECT_EQ(r.codigoDeErro, c.erro) << c.resposta;
    EXPECT_EQ(r.mensagemRetorno, c.mensagem) << c.resposta;
    EXPECT_EQ(r.codigoSEFAZ, c.sefaz) << c.resposta;
    EXPECT_EQ(r.mensagemSEFAZ, c.mensagemSefaz) << c.resposta;
  }
  // An empty answer has no fields at all, while an empty place between two bars counts as one.
  // Without that, fields read by position would shift.
  TSATResposta vazia;
  vazia.SetRetornoStr("");
  EXPECT_TRUE(vazia.RetornoLst.empty());
  vazia.SetRetornoStr("a||b");
  EXPECT_EQ(vazia.RetornoLst, (std::vector<std::string>{"a", "", "b"}));
}

// The session table: a sale sent as 456 and answered as 123, then the query of 456 sent as 789.
TEST_F(SATComDispositivo, SessaoTrocadaEConsultadaERecuperada) {
  // Called for the file it writes, which the programmed answer below encodes.
  Assinado("cfe-0.07-mercadorias.xml");
  sat.ValidarNumeroSessaoResposta = true;
  sat.Inicializar();
  // Recovery is a command of its own and takes a second session: 456 is the sale, 789 the query
  // about 456.
  Sessoes({456, 789});
  std::vector<std::pair<int, std::string>> sefaz;
  sat.OnMensagemSEFAZ = [&](int c, const std::string& m) { sefaz.emplace_back(c, m); };
  dispositivo.programar("EnviarDadosVenda", ("{estranha}|06000|0000|Emitido com sucesso|0000|Autorizado|{base64:" +
                                             pasta + "/assinado-cfe-0.07-mercadorias.xml}")
                                                .c_str());
  // The returned text is still the first answer with the foreign session; the recovered one is
  // found in Resposta() and in the decoded CFe().
  const std::string primeira = sat.EnviarDadosVenda("<CFe/>");
  EXPECT_EQ(primeira.substr(0, 4), "123|");
  EXPECT_TRUE(Registrou("   ERRO: Sessão retornada pelo SAT [123], diferente da enviada [456]."));
  EXPECT_TRUE(Registrou("   Consultando Sessão [456], tentativa: 1"));
  EXPECT_TRUE(Registrou("   Sessão [456] recuperada com sucesso"));
  // The query's own session, the second code requested, and the session being asked about.
  EXPECT_EQ(dispositivo.Argumentos("ConsultarNumeroSessao"), (std::vector<std::string>{"789", "codigo2", "456"}));
  EXPECT_EQ(sat.Resposta().numeroSessao, 456);
  EXPECT_EQ(sat.CFe().infCFe.ID, kChave);
  EXPECT_FALSE(sat.AguardandoResposta());
  // The recovered answer carries an authority message, so it reaches the handler once.
  EXPECT_EQ(sefaz, (std::vector<std::pair<int, std::string>>{{0, "Autorizado"}}));
}

TEST_F(SATComDispositivo, ConsultaQueVoltaComOutraSessaoOuSemRespostaFalha) {
  sat.ValidarNumeroSessaoResposta = true;
  sat.Inicializar();
  Sessoes({456, 789});
  // The command and the query both come back with a wrong session. The second mismatch is an error
  // about 789 and does not start another query.
  dispositivo.programar("ConsultarSAT", "{estranha}|08000|0000|ok|0|");
  dispositivo.programar("ConsultarNumeroSessao", "111|08000|0000|ok|0|");
  EXPECT_EQ(Erro([&] { sat.ConsultarSAT(); }), "ERRO: Sessão retornada pelo SAT [111], diferente da enviada [789].");
  EXPECT_FALSE(sat.AguardandoResposta());

  Sessoes({456, 789});
  dispositivo.programar("ConsultarSAT", "{estranha}|08000|0000|ok|0|");
  // Here the query's own session matches, but the device does not know 456. The error therefore
  // names the original command's session, not 789.
  dispositivo.programar("ConsultarNumeroSessao", "{sessao}|11003|Sessão não existe|0|");
  EXPECT_EQ(Erro([&] { sat.ConsultarSAT(); }), "ERRO: SAT não respondeu a sessão [456]");
  // The stand-in's own answer to an unknown session is the same.
  Sessoes({456, 789});
  dispositivo.programar("ConsultarSAT", "{estranha}|08000|0000|ok|0|");
  dispositivo.programar("ConsultarNumeroSessao", "{nulo}");
  // Whatever the message, an empty answer to the query must end in an error, with the busy flag
  // lowered after it.
  EXPECT_NE(Erro([&] { sat.ConsultarSAT(); }), "(nenhum erro)");
  EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(SATComDispositivo, DispositivoSemSessaoGuardadaResponde11003) {
  sat.ValidarNumeroSessaoResposta = true;
  sat.Inicializar();
  Sessoes({500, 501});
  // Asked directly, an unknown session is an ordinary answer with code 11003 and not an exception
  // as in the recovery. The answer carries the query's own session, 500, so the session check
  // passes.
  sat.ConsultarNumeroSessao(999);
  EXPECT_EQ(sat.Resposta().codigoDeRetorno, 11003);
  EXPECT_EQ(sat.Resposta().numeroSessao, 500);
}

TEST_F(SATComDispositivo, UltimaSessaoFiscalAceitaQualquerSessaoESemVerificacaoSoRegistra) {
  sat.ValidarNumeroSessaoResposta = true;
  sat.Inicializar();
  Sessoes({456});
  // The answer carries 321 although 456 was sent and the check is on. For this command a different
  // session is not even logged.
  dispositivo.programar("ConsultarUltimaSessaoFiscal", "321|08000|0000|ok|0|");
  EXPECT_EQ(Erro([&] { sat.ConsultarUltimaSessaoFiscal(); }), "(nenhum erro)");
  // Must run before the ConsultarSAT below, which adds an ERRO line to the same log.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("ERRO") != l.npos; }), 0);

  sat.ValidarNumeroSessaoResposta = false;
  Sessoes({456});
  dispositivo.programar("ConsultarSAT", "123|08000|0000|Mensagem|0|");
  // With the check off, the mismatch is logged, the answer is kept as it came and no query goes to
  // the device.
  sat.ConsultarSAT();
  EXPECT_TRUE(Registrou("   ERRO: Sessão retornada pelo SAT [123], diferente da enviada [456]."));
  EXPECT_EQ(sat.Resposta().mensagemRetorno, "Mensagem");
  EXPECT_EQ(dispositivo.Argumentos("ConsultarNumeroSessao"), std::vector<std::string>{});
}

TEST_F(SATComDispositivo, SessoesSorteadasNuncaZeroNemRepetidasEntreAsUltimasCem) {
  std::vector<int> vistas;
  // No session handler is installed, so these are the component's own draws. A hundred of them
  // must all differ and lie between 1 and 999999.
  for (int i = 0; i < 100; ++i) vistas.push_back(sat.GerarnumeroSessao());
  for (int n : vistas) EXPECT_TRUE(n >= 1 && n <= 999999) << n;
  // Sorting puts equal numbers side by side, which adjacent_find needs in order to see a
  // repetition.
  std::sort(vistas.begin(), vistas.end());
  EXPECT_EQ(std::adjacent_find(vistas.begin(), vistas.end()), vistas.end());
}

// A handler that starts a command while the device is still working is refused.
TEST_F(SATComDispositivo, ComandoDuranteChamadaLentaERecusado) {
  sat.Inicializar();
  Sessoes({456});
  int mudancas = 0;
  // Adds 1 when the flag goes up and 10 when it comes down, so 11 means once each. A refused
  // command that also touched the flag would change the sum.
  sat.OnAguardandoRespostaChange = [&](TMotorSAT& s) { mudancas += s.AguardandoResposta() ? 1 : 10; };
  std::string recusa;
  // Replaces the fixture's handler, so it has to store the lines itself. The second command starts
  // from inside the first, when the log says that sending begins; Erro catches the refusal there,
  // so it does not break the running sale.
  sat.OnGravarLog = [&](const std::string& l, bool&) {
    log.push_back(l);
    if (l == "  Início do Envio") recusa = Erro([&] { sat.ConsultarSAT(); });
  };
  dispositivo.programar("EnviarDadosVenda", "{espera:300}{sessao}|06001|1999|Rejeitado|0|");
  sat.EnviarDadosVenda("<CFe/>");
  EXPECT_EQ(recusa, "SAT ocupado!\r\nAguardando resposta da sessão 456");
  EXPECT_EQ(mudancas, 11);
  EXPECT_FALSE(sat.AguardandoResposta());
  // The refused ConsultarSAT must not have reached the device.
  EXPECT_EQ(dispositivo.Funcoes(), std::vector<std::string>{"EnviarDadosVenda"});
  // The sale data goes only to the component's own file; the general log sees a mask.
  EXPECT_TRUE(Registrou("NumeroSessao: 456 - Comando: EnviarDadosVenda( ****** )"));
}

TEST_F(SATComDispositivo, DadosDaVendaSoNoArquivoDeLog) {
  sat.ArqLOG = pasta + "/sat.log";
  sat.Inicializar();
  Sessoes({456});
  sat.EnviarDadosVenda("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><dest><CPF>12345678909</CPF></dest></CFe>");
  // The customer's number may appear in the file but in no line given to the log handler.
  for (const auto& l : log) EXPECT_EQ(l.find("12345678909"), std::string::npos) << l;
  const std::string arquivo = Ler(sat.ArqLOG);
  EXPECT_NE(arquivo.find(" - NumeroSessao: 456 - Comando: EnviarDadosVenda( <?xml"), std::string::npos) << arquivo;
  // "dd/mm/yy hh:nn:ss:zzz - "
  EXPECT_EQ(arquivo.substr(2, 1) + arquivo.substr(5, 1) + arquivo.substr(11, 1) + arquivo.substr(17, 1) +
                arquivo.substr(21, 3),
            "//:: - ");
}

// A sale through the stand-in: the 6000 answer decoded and filed, the bytes the device sent.
TEST_F(SATComDispositivo, VendaDecodificadaEArquivadaComOsBytesDoDispositivo) {
  const std::string assinado = Assinado("cfe-0.07-mercadorias.xml");
  sat.ConfigArquivos().SalvarCFe = true;
  // The doubled slash at the end is deliberate: the expected path has a single separator there.
  sat.ConfigArquivos().SetPastaCFeVenda(pasta + "/Vendas//");
  sat.ConfigArquivos().SepararPorCNPJ = true;
  sat.ConfigArquivos().SetSepararPorMes(true);
  sat.Inicializar();
  dispositivo.programar("EnviarDadosVenda", ("{sessao}|06000|0000|Emitido com sucesso|0000|Autorizado|{base64:" +
                                             pasta + "/assinado-cfe-0.07-mercadorias.xml}")
                                                .c_str());
  sat.EnviarDadosVenda("<CFe/>");
  EXPECT_EQ(sat.CFe().infCFe.ID, kChave);
  const std::string arq = pasta + "/Vendas/11222333000181/202406/AD" + kChave + ".xml";
  ASSERT_TRUE(fs::exists(arq));
  // The file must hold the very bytes the device sent, since rewriting the XML could invalidate
  // its signature.
  EXPECT_EQ(Ler(arq), assinado);
  EXPECT_TRUE(Registrou("  Gravando XML Venda recebido: " + arq));
  // The id-attr option tells xmlsec1 that Id on infCFe is an identifier; without it the
  // signature's reference to that element could not be resolved.
  EXPECT_EQ(ExecutarComando("xmlsec1 --verify --trusted-pem " + pasta + "/cert.pem --id-attr:Id infCFe " + arq), 0);
  EXPECT_EQ(ExecutarComando("xmllint --noout --schema " + std::string(QV_CFE_SCHEMAS) + "/CFe.xsd " + arq), 0);

  // Month alone gave one folder, 202406. With year and day added, each part becomes its own level:
  // 2024/06/25. The date is fixed, so it cannot be the day on which the test runs.
  sat.ConfigArquivos().SepararPorAno = true;
  sat.ConfigArquivos().SetSepararPorDia(true);
  EXPECT_EQ(sat.CalcCFeNomeArq(sat.ConfigArquivos().PastaCFeVenda()),
            pasta + "/Vendas/11222333000181/2024/06/25/AD" + kChave + ".xml");
  sat.ConfigArquivos().PrefixoArqCFe = "VENDA";
  // The CNPJ and date folders are added under any base path given. With an empty second argument
  // the name is built from the prefix and the key, followed by the suffix and extension.
  EXPECT_EQ(sat.CalcCFeNomeArq(pasta + "/x", "", "-teste", ".xml"),
            pasta + "/x/11222333000181/2024/06/25/VENDA" + kChave + "-teste.xml");
}

TEST_F(SATComDispositivo, CancelamentoArquivadoComoADC) {
  const std::string assinado = Assinado("cfe-canc-0.08.xml");
  // Cancellations have a switch and a folder of their own, apart from those for sales.
  sat.ConfigArquivos().SalvarCFeCanc = true;
  sat.ConfigArquivos().SetPastaCFeCancelamento(pasta + "/Cancelamentos");
  sat.Inicializar();
  dispositivo.programar("CancelarUltimaVenda", ("{sessao}|07000|0000|Cancelado|0000|Autorizado|{base64:" + pasta +
                                                "/assinado-cfe-canc-0.08.xml}")
                                                   .c_str());
  sat.CancelarUltimaVenda("CFe35240611222333000181599000001020001234567890", "<CFeCanc/>");
  // Named after the cancellation's own key, which differs from the key of the cancelled sale
  // passed in the call above.
  const std::string arq = pasta + "/Cancelamentos/ADC35240711222333000181599000001020001240001239.xml";
  ASSERT_TRUE(fs::exists(arq));
  EXPECT_EQ(Ler(arq), assinado);
  EXPECT_EQ(ExecutarComando("xmlsec1 --verify --trusted-pem " + pasta + "/cert.pem --id-attr:Id infCFe " + arq), 0);
  // Text made of blanks counts as missing. In the next check "CFe1" is enough to get past the key,
  // so the one about the data is reached.
  EXPECT_EQ(Erro([&] { sat.CancelarUltimaVenda(" ", "<x/>"); }), "Parâmetro: \"chave\" não informado");
  EXPECT_EQ(Erro([&] { sat.CancelarUltimaVenda("CFe1", " "); }), "Parâmetro: \"dadosCancelamento\" não informado");
  EXPECT_EQ(Erro([&] { sat.EnviarDadosVenda("  "); }), "Parâmetro: \"dadosVenda\" não informado");
}

TEST_F(SATComDispositivo, StatusDe27E28Campos) {
  sat.Inicializar();
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(sat.Resposta().RetornoLst.size(), 27u);
  EXPECT_EQ(sat.Status().NSERIE, "900000102");
  EXPECT_EQ(sat.Status().VER_LAYOUT, "0.08");
  EXPECT_EQ(sat.Status().LISTA_FINAL, "");
  EXPECT_EQ(sat.Status().DH_CFe, dfe::EncodeDateTime(2024, 6, 25, 14, 30, 5));
  EXPECT_EQ(sat.Status().ESTADO_OPERACAO, opDESBLOQUEADO);
  EXPECT_EQ(sat.Rede().lanIP, "192.168.0.10");

  // The longer form adds LISTA_FINAL. DH_CFe must read the same in both forms, so the extra field
  // may not shift it.
  dispositivo.camposStatus(28);
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(sat.Resposta().RetornoLst.size(), 28u);
  EXPECT_EQ(sat.Status().LISTA_FINAL, "999999999999999999999999999999999999999999999");
  EXPECT_EQ(sat.Status().DH_CFe, dfe::EncodeDateTime(2024, 6, 25, 14, 30, 5));

  // A short answer leaves the missing fields empty and is logged.
  dispositivo.programar("ConsultarStatusOperacional", "{sessao}|10000|0000|ok|0|900000102|PPPoE|10.0.0.1");
  // Eight fields, with the serial number at index 5 and the LAN type at 6. VER_LAYOUT held "0.08"
  // after the previous answer and must now be empty, so old values do not linger.
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(sat.Status().NSERIE, "900000102");
  EXPECT_EQ(sat.Rede().tipoLan, lanPPPoE);
  EXPECT_EQ(sat.Status().VER_LAYOUT, "");
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) { return l.find("Resposta de status incompleta") != l.npos; }),
            log.end());

  // The bars make up the 27-field form: the LAN state is at index 13, the battery at 14 and the
  // operating state at 26. One bar more or less would move the last value away from its place.
  dispositivo.programar("ConsultarStatusOperacional", "{sessao}|10000|0000|ok|0|1|DHCP|||||||NAO_CONECTADO|BAIXO|||||"
                                                      "|||||||3");
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(sat.Status().STATUS_LAN, lanNAO_CONECTADO);
  EXPECT_EQ(sat.Status().NIVEL_BATERIA, batBAIXO);
  EXPECT_EQ(sat.Status().ESTADO_OPERACAO, opBLOQUEIO_AUTONOMO);
}

TEST_F(SATComDispositivo, TesteFimAFimELogsExtraidos) {
  Assinado("cfe-0.08-servicos.xml");
  sat.ConfigArquivos().SalvarCFe = true;
  sat.ConfigArquivos().SetPastaCFeVenda(pasta + "/Vendas");
  sat.Inicializar();
  // This answer has no four-digit error code, so the coupon sits at index 5 and not at 6 as in a
  // sale.
  dispositivo.programar("TesteFimAFim",
                        ("{sessao}|09000|Emitido com sucesso|0|ok|{base64:" + pasta + "/assinado-cfe-0.08-servicos.xml}")
                            .c_str());
  sat.TesteFimAFim("<CFe/>");
  // Filed in the sales folder under the same switch, with "-teste" keeping it apart from a real
  // sale.
  EXPECT_TRUE(fs::exists(pasta + "/Vendas/AD35240711222333000181599000001020001240001239-teste.xml"));

  ssltest::GravarArquivo(pasta + "/log.txt", "linha 1\r\nlinha 2\r\n");
  dispositivo.programar("ExtrairLogs", ("{sessao}|15000|Transferência completa|0||{base64:" + pasta + "/log.txt}").c_str());
  std::vector<std::string> linhas;
  sat.ExtrairLogs(linhas);
  // The final line break does not produce an extra empty line.
  EXPECT_EQ(linhas, (std::vector<std::string>{"linha 1", "linha 2"}));
  EXPECT_EQ(Erro([&] { sat.ExtrairLogsArquivo(""); }), "Nome para Arquivo de Log não especificado");
}

TEST_F(SATComDispositivo, InicializarPerguntaAVersaoQuandoElaEZero) {
  // Zero means that the version is not known: Inicializar then asks the device and stores the
  // layout it reports.
  sat.Config().infCFe_versaoDadosEnt = 0;
  sat.Inicializar();
  EXPECT_DOUBLE_EQ(sat.Config().infCFe_versaoDadosEnt, 0.08);
  EXPECT_EQ(dispositivo.Funcoes(), std::vector<std::string>{"ConsultarStatusOperacional"});
  // The device reports 0.08, so 0.09 is refused. The six decimals are part of the expected
  // message.
  EXPECT_EQ(Erro([&] { sat.VerificarVersaoSAT(0.09); }), "VerificarVersaoSAT: SAT não suporta a versão [0.090000]");
  dispositivo.programar("ConsultarStatusOperacional", "{sessao}|10001|erro|0|");
  EXPECT_EQ(Erro([&] { sat.VerificarVersaoSAT(); }), "VerificarVersaoSAT: Erro ao ConsultarStatusOperacional");
}

TEST_F(SATComDispositivo, LoteComESemFechamento) {
  sat.ConfigArquivos().SetPastaCFeVenda(pasta + "/Vendas");
  const std::string lote = std::string(QV_SAT_DADOS) + "/lote-cfe.xml";
  // With true as second argument the coupons read are also saved, as the file check below shows.
  ASSERT_TRUE(sat.LerLoteCFe(lote, true));
  ASSERT_GT(sat.LoteCFe().Count(), 0);
  EXPECT_TRUE(fs::exists(pasta + "/Vendas/AD" + sat.CFe().infCFe.ID + ".xml"));

  const std::string texto = Ler(lote);
  // A batch cut short: a text, not an XML file.
  ssltest::GravarArquivo(pasta + "/sem-fim.txt", texto.substr(0, texto.find("</LoteCFe>")));
  // A batch without its end is accepted but yields no coupon, while a file without any batch gives
  // false. The return value alone therefore does not say that coupons were read.
  EXPECT_TRUE(sat.LerLoteCFe(pasta + "/sem-fim.txt"));
  EXPECT_EQ(sat.LoteCFe().Count(), 0);
  ssltest::GravarArquivo(pasta + "/sem-lote.xml", "<CFe/>");
  EXPECT_FALSE(sat.LerLoteCFe(pasta + "/sem-lote.xml"));
}

TEST_F(SATComDispositivo, ValidarDadosVendaPeloEsquemaDeEntrada) {
  std::string msg;
  // The checks have an order: first the schema, then the sale data, and last whether the chosen
  // XML library can validate.
  EXPECT_EQ(Erro([&] { sat.ValidarDadosVenda("<CFe/>", msg); }), "Config.ArqSchema não informado");
  sat.Config().ArqSchema = std::string(QV_CFE_SCHEMAS) + "/CFeEntrada.xsd";
  EXPECT_EQ(Erro([&] { sat.ValidarDadosVenda(" ", msg); }), "Parâmetro: \"dadosVenda\" não informado");
  const std::string venda = Ler(std::string(QV_SAT_DADOS) + "/golden/simples-0.08-entrada.xml");
  EXPECT_NE(Erro([&] { sat.ValidarDadosVenda(venda, msg); }).find("\"Validar\" não suportado em: "), std::string::npos);

  // Without a library chosen the same valid sale failed above; libxml2 makes the validation
  // possible.
  sat.Config().SetXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  EXPECT_TRUE(sat.ValidarDadosVenda(venda, msg)) << msg;
  std::string semCaixa = venda;
  const std::size_t a = semCaixa.find("<numeroCaixa>");
  ASSERT_NE(a, std::string::npos);
  // Removes the whole element; 14 is the length of "</numeroCaixa>". The check before it matters
  // because erasing from npos would throw.
  semCaixa.erase(a, semCaixa.find("</numeroCaixa>") + 14 - a);
  EXPECT_FALSE(sat.ValidarDadosVenda(semCaixa, msg));
  EXPECT_NE(msg.find("numeroCaixa"), std::string::npos) << msg;
}

TEST(SATConfigArquivos, PastasDatasEOpcoesQueSeArrastam) {
  TMotorSAT sat;
  auto& c = sat.ConfigArquivos();
  c.SetPastaCFeVenda("/dados/Vendas//");
  EXPECT_EQ(c.PastaCFeVenda(), "/dados/Vendas");
  // Empty arguments fall back on the sales folder, and the single final slash is put back.
  EXPECT_EQ(c.CalcPath("", "", 0), "/dados/Vendas/");
  // Separating by day switches on the month, and switching the month off takes the day with it, so
  // a day folder cannot stand without its month.
  c.SetSepararPorDia(true);
  EXPECT_TRUE(c.SepararPorMes());
  c.SetSepararPorMes(false);
  EXPECT_FALSE(c.SepararPorDia());
  // Starts at -1 so that the 0 expected later can have come only from the handler being called.
  dfe::TDateTime vista = -1;
  sat.OnCalcPath = [&](std::string&, const std::string&, dfe::TDateTime d) { vista = d; };
  c.SepararPorCNPJ = true;
  sat.Config().emit_CNPJ = "11.222.333/0001-81";
  // The month was switched off above, so the CNPJ is the one folder added, reduced to its digits.
  EXPECT_EQ(c.CalcPath("/x", "", 0), "/x/11222333000181/");
  EXPECT_EQ(vista, 0);
  EXPECT_NE(c.PastaEnvio().find("Enviado"), std::string::npos);
  sat.Config().SetPaginaDeCodigo(1252);
  // Turning UTF-8 off must leave the chosen code page as it was.
  sat.Config().SetEhUTF8(false);
  EXPECT_EQ(sat.Config().PaginaDeCodigo(), 1252);
}

}  // namespace
