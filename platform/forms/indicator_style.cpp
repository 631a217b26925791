#include "platform/forms/indicator_style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace kelvo::forms {

namespace {

class IndicatorStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return 13;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return 3;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

QStyle* indicatorStyle() {
  // Made anew for an application made anew (tests make one per process, a
  // host could make several in turn); the application deletes it.
  static QPointer<QStyle> style;
  if (!style) {
    style = new IndicatorStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace kelvo::forms
