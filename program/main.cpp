// The quorvane program.
#include <memory>
#include <string>
#include <vector>

#include "program/JanelasPrograma.h"
#include "app/abertura/Entrada.h"
#include "app/abertura/Idioma.h"
#include "app/login/ControleLogin.h"
#include "app/principal/Form_Principal.h"
#include "app/sessao/Sistema.h"
#include "finance/receber/TovanelServicePix.h"
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/nacional/Registro.h"
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "platform/data/Relogio.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FocusInView.h"
#include "platform/ui/HouseStyle.h"
#include "platform/ui/TeclasAntecipadas.h"
#include "platform/ui/TypingFocus.h"
#include "registers/janelas/Form_Input_Captcha.h"

int main(int argc, char** argv) {
  // Before any thread: the session then sets the clock to its company's state.
  qv::data::PreparaRelogio();
  qv::app::TControleLogin::UsaRelogioLembrado();
  qv::ui::GuardedApplication app(argc, argv);
  qv::app::AplicaIdiomaPortugues(app);
  qv::ui::nameInputsOnShow(app);
  qv::ui::keepFocusInView(app);
  qv::ui::wheelScrollsPastUnfocusedBoxes(app);
  qv::ui::mnemonicsClickAtOnce(app);
  qv::ui::typingFocusRules(app);
  qv::ui::houseStyle(app);
  qv::app::PreparaPrograma();
  // The person window's CNPJ import asks the Receita Federal through the captcha dialog.
  qv::registers::SetConsultaCnpjCaptcha(std::make_shared<qv::registers::TConsultaCaptchaJanela>());
  // The municipalities whose notes go through the provider engine find their systems' units.
  nfse::provider::unidades::RegistrarUnidades();
  nfse::provider::nacional::RegistrarPadraoNacional();
  nfse::provider::proprias::RegistrarUnidadesProprias();
  // The maker's own company uses the maker's service account at the Pix provider.
  qv::finance::TTovanelServicePix::SetEmpresaFabricante([] {
    const auto* sistema = qv::app::TSistema::Instancia();
    return sistema && sistema->IsMervo();
  });
  qv::finance::TTovanelServicePix::SetNomeMaquina([] {
    const auto* sistema = qv::app::TSistema::Instancia();
    return sistema ? sistema->NomeMaquina() : std::string();
  });
  qv::app::OpcoesEntrada opcoes;
  for (int i = 1; i < argc; ++i) opcoes.argumentos.emplace_back(argv[i]);
  opcoes.aposAbertura = [] { return qv::app::ExecutaPrincipal(); };
  return qv::app::ExecutaEntrada(opcoes);
}
